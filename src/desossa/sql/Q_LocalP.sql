-- Every production site, after the "all" row.
SELECT ID_LOCAL_PRODUCAO,
       (ID_LOCAL_PRODUCAO||' - '||DESCRICAO) DESCRICAO
  FROM korax_pcp.Local_Producao
UNION ALL
SELECT 0 ID_LOCAL_PRODUCAO,
       '<0> < Todos >' DESCRICAO
  FROM DUAL
 ORDER BY ID_LOCAL_PRODUCAO NULLS LAST
