-- The inconsistencies the on-line accounting recorded, with the description cut for the grid.
select i.*,
       substr(i.descricao_erro, 1, 250) descricao
  from korax_fis.inconsistencia_contabilizacao i
 order by i.data, i.especie
