-- The user's deboning lines of one company, or of every company for 0, and the "all" row.
SELECT l.ID_LINHA_PRODUCAO,
       l.descricao DESCRICAO
  FROM korax_pcp.linha_producao l
  JOIN korax_fis.empresa e ON e.codigo_empresa = l.codigo_empresa
  JOIN korax_pcp.usuario_linha_producao ul ON ul.id_linha_producao = l.id_linha_producao
 WHERE KORAX.PERMISSAO_EMPRESA( e.codigo_empresa) = 1
   AND ul.usuario = USER
   AND l.tipo_processo = 'D'
   AND l.codigo_empresa = decode(:codigo_empresa,0,l.codigo_empresa,:codigo_empresa)
UNION ALL
SELECT 0 ID_LINHA_PRODUCAO,
       '<Todas>' DESCRICAO
  FROM DUAL
 ORDER BY DESCRICAO NULLS LAST
