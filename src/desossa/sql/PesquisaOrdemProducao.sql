-- The production orders offered by the order search. Each mark (an ampersand before a filter's
-- name) is replaced by the screen's filter value before the dialog runs the statement.
SELECT t.ID_TABELA_PCP "Número da OP",
       t.DESCRICAO "Descrição"
  FROM korax_pcp.tabela_pcp t
  LEFT JOIN korax_pcp.familia f ON t.id_Familia = f.id_familia
 WHERE t.Data_Programacao BETWEEN &DATA_INICIAL AND &DATA_FINAL
   AND t.codigo_empresa IN (SELECT * FROM korax.empresas_permitidas)
   AND t.codigo_empresa = decode(&CODIGO_EMPRESA,0,t.codigo_empresa,&CODIGO_EMPRESA)
   AND nvl(t.id_linha_producao,0) =
       decode(&ID_LINHA_PRODUCAO,0,nvl(t.id_linha_producao,0),&ID_LINHA_PRODUCAO)
   AND nvl(f.codigo_familia,0) = decode(&CODIGO_FAMILIA,0,nvl(f.codigo_familia,0),&CODIGO_FAMILIA)
