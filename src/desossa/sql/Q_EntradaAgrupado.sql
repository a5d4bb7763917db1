-- Entry, grouped: the weighings per group, their sites, the groups merged, then every column.
-- The texts and totals that are the same on every row are worked out once, on the merged rows,
-- so that the many rows below carry only what tells them apart.
SELECT G.*,
       NVL(CUSTO.VALOR, 0) VALOR_UNITARIO
  FROM (
    SELECT 'Empresa : '||DECODE(:CODIGO_EMPRESA,0,'< Todas >',
                                (SELECT TO_CHAR(E.CODIGO_EMPRESA,'00')||' - '||E.RAZAO_SOCIAL
                                   FROM KORAX_FIS.EMPRESA E
                                  WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA))
             P_EMPRESA,
           'Período : '||TO_CHAR(:DATA_INICIAL,'DD/MM/YYYY')
                       ||' à '||TO_CHAR(:DATA_FINAL,'DD/MM/YYYY') P_PERIODO,
           V.CODIGO_FAMILIA,
           V.DESCRICAO_FAMILIA,
           V.SEQUENCIAL_PRODUTO,
           V.CODIGO_PRODUTO,
           V.DESCRICAO_PRODUTO,
           NVL(V.ID_LOCAL_PRODUCAO, 0) ID_LOCAL_PRODUCAO,
           NVL(V.DESCRICAO_LOCAL, ' ') DESCRICAO_LOCAL,
           NVL(V.ORDENA_LOCAL, 0) ORDENA_LOCAL,
           V.DATA,
           SUM(SUM(V.PESO)) OVER() PESO_TOTAL,
           SUM(SUM(V.QUANTIDADE)) OVER() QUANTIDADE_TOTAL,
           (SUM(PESO) / SUM(QUANTIDADE)) MEDIA,
           SUM(V.QUANTIDADE) QUANTIDADE,
           SUM(V.PESO) PESO,
           V.USUARIO,
           V.TARA_GANCHEIRA,
           V.TARA_CARRETILHA,
           V.TARA_BALANCIM,
           SUM(V.TARA_GANCHEIRA_PRODUTO) TARA_GANCHEIRA_PRODUTO,
           SUM(V.TARA_CARRETILHA_PRODUTO) TARA_CARRETILHA_PRODUTO,
           (ID_LOCAL_PRODUCAO ||' - '|| DESCRICAO_LOCAL) LOCAL_PRODUCAO
      FROM (
        SELECT V.CODIGO_FAMILIA,
               V.DESCRICAO_FAMILIA,
               V.SEQUENCIAL_PRODUTO,
               V.CODIGO_PRODUTO,
               V.DESCRICAO_PRODUTO,
               DECODE(:ID_LOCAL_PRODUCAO, 0, NULL, V.ID_LOCAL_PRODUCAO) ID_LOCAL_PRODUCAO,
               DECODE(:ID_LOCAL_PRODUCAO, 0, NULL, NVL(LP.DESCRICAO,'NENHUM')) DESCRICAO_LOCAL,
               DECODE(:ID_LOCAL_PRODUCAO, 0, NULL, V.ORDENA_LOCAL) ORDENA_LOCAL,
               V.DATA,
               V.QUANTIDADE,
               V.PESO,
               V.USUARIO,
               V.TARA_GANCHEIRA,
               V.TARA_CARRETILHA,
               V.TARA_BALANCIM,
               V.TARA_GANCHEIRA_PRODUTO,
               V.TARA_CARRETILHA_PRODUTO
          FROM (
            SELECT NVL(F.CODIGO_FAMILIA,0) CODIGO_FAMILIA,
                   NVL(F.DESCRICAO, 'NÃO POSSUE') DESCRICAO_FAMILIA,
                   R.SEQUENCIAL_PRODUTO,
                   R.CODIGO_PRODUTO,
                   R.DESCRICAO DESCRICAO_PRODUTO,
                   P.ID_LOCAL_PRODUCAO,
                   DECODE(:Id_Local_Producao, 0, NULL, P.ID_LOCAL_PRODUCAO) ORDENA_LOCAL,
                   DECODE(:FORMATO,'A',O.DATA,NULL) DATA,
                   COUNT(1) QUANTIDADE,
                   SUM(P.PESO) PESO,
                   P.USUARIO,
                   NVL(P.TARA_GANCHEIRA,0) TARA_GANCHEIRA,
                   NVL(P.TARA_CARRETILHA,0) TARA_CARRETILHA,
                   NVL(P.TARA_BALANCIM,0) TARA_BALANCIM,
                   SUM(P.TARA_GANCHEIRA_PRODUTO) TARA_GANCHEIRA_PRODUTO,
                   SUM(P.TARA_CARRETILHA_PRODUTO) TARA_CARRETILHA_PRODUTO
              FROM KORAX_PEC.PESAGEM_DESOSSA P
              JOIN KORAX_PCP.ORDEM_PRODUCAO O ON O.ID_ORDEM_PRODUCAO = P.ID_ORDEM_PRODUCAO
              JOIN KORAX_FIS.EMPRESA E ON E.CODIGO_EMPRESA = O.CODIGO_EMPRESA
              JOIN KORAX_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = O.ID_TABELA_PCP
              JOIN KORAX_PCP.FAMILIA F ON F.ID_FAMILIA = T.ID_FAMILIA
              JOIN KORAX_VEN.PRODUTO R ON R.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
              JOIN KORAX_PCP.USUARIO_LINHA_PRODUCAO UL
                ON UL.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO
             WHERE UL.USUARIO = USER
               AND O.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM KORAX.EMPRESAS_PERMITIDAS EP)
               AND O.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA,0,O.CODIGO_EMPRESA,:CODIGO_EMPRESA)
               -- Up to the end of the last second, as the other tabs count the period.
               AND P.DATA_MOVIMENTO BETWEEN TRUNC(:DATA_INICIAL) AND TRUNC(:DATA_FINAL)+0.99999
               AND nvl(P.Id_Local_Producao,0) =
                   decode(:Id_Local_Producao, 0, nvl(P.Id_Local_Producao,0), :Id_Local_Producao)
               AND nvl(T.ID_LINHA_PRODUCAO,0) =
                   DECODE(:ID_LINHA_PRODUCAO,0,nvl(T.ID_LINHA_PRODUCAO,0),:ID_LINHA_PRODUCAO)
               AND nvl(F.CODIGO_FAMILIA,0) =
                   DECODE(:CODIGO_FAMILIA,0,nvl(F.CODIGO_FAMILIA,0),:CODIGO_FAMILIA)
             -- The keys that tell groups apart come first: the groups are formed by sorting.
             GROUP BY R.SEQUENCIAL_PRODUTO,
                      O.DATA,
                      P.TARA_GANCHEIRA,
                      P.TARA_CARRETILHA,
                      P.TARA_BALANCIM,
                      P.ID_LOCAL_PRODUCAO,
                      E.CODIGO_EMPRESA,
                      P.USUARIO,
                      F.CODIGO_FAMILIA,
                      R.CODIGO_PRODUTO,
                      R.DESCRICAO,
                      F.DESCRICAO
               ) V
          LEFT JOIN KORAX_PCP.LOCAL_PRODUCAO LP ON LP.ID_LOCAL_PRODUCAO = V.ID_LOCAL_PRODUCAO
           ) V
     GROUP BY V.SEQUENCIAL_PRODUTO,
              V.DATA,
              V.TARA_GANCHEIRA,
              V.TARA_CARRETILHA,
              V.TARA_BALANCIM,
              V.ORDENA_LOCAL,
              V.ID_LOCAL_PRODUCAO,
              V.USUARIO,
              V.CODIGO_FAMILIA,
              V.CODIGO_PRODUTO,
              V.DESCRICAO_PRODUTO,
              V.DESCRICAO_FAMILIA,
              V.DESCRICAO_LOCAL
       ) G
  -- Each product's mean cost in the period, worked out once for all its groups.
  LEFT JOIN (SELECT C.SEQUENCIAL_PRODUTO, AVG(C.VALOR) VALOR
               FROM KORAX_PCP.CUSTO_PRODUTO C
              WHERE C.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL
              GROUP BY C.SEQUENCIAL_PRODUTO) CUSTO
    ON CUSTO.SEQUENCIAL_PRODUTO = G.SEQUENCIAL_PRODUTO
 ORDER BY DATA NULLS LAST,
          ORDENA_LOCAL NULLS LAST,
          CODIGO_FAMILIA NULLS LAST,
          CODIGO_PRODUTO NULLS LAST
