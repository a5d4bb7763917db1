-- Production: four sources, each aggregated per product, company and day; merged per row of
-- the result, then valued. The company's name is looked up once a merged row.
SELECT X.*,
       'Empresa: '||DECODE(:CODIGO_EMPRESA,0,'< Todas >',X.EMPRESA) P_EMPRESA,
       nvl(PESO * VALOR_UNITARIO,0) VALOR_TOTAL_ITEM
  FROM (
    SELECT V.CODIGO_FAMILIA,
           V.DESCRICAO_FAMILIA,
           V.SEQUENCIAL_PRODUTO,
           V.CODIGO_PRODUTO,
           V.DESCRICAO_PRODUTO,
           V.ID_LOCAL_PRODUCAO,
           V.DESCRICAO_LOCAL,
           (SELECT TO_CHAR(E.CODIGO_EMPRESA,'00') ||' - '|| E.RAZAO_SOCIAL
              FROM KORAX_FIS.EMPRESA E
             WHERE E.CODIGO_EMPRESA = V.CODIGO_EMPRESA) EMPRESA,
           V.ORDENA_LOCAL,
           V.DATA,
           SUM(V.QUANTIDADE) QUANTIDADE,
           SUM(V.QUANTIDADE_PECA) QUANTIDADE_PECA,
           (SUM(PESO) / SUM(QUANTIDADE)) MEDIA,
           SUM(V.PESO) PESO,
           SUM(TARA_TOTAL) / SUM(QUANTIDADE) TARA_MEDIA,
           SUM(V.TARA_TOTAL) TARA_TOTAL_GERAL,
           SUM(SUM(V.QUANTIDADE)) OVER() QUANTIDADE_TOTAL,
           SUM(SUM(V.PESO)) OVER() PESO_TOTAL,
           SUM(SUM(V.QUANTIDADE_PECA)) OVER() QUANTIDADE_PECA_TOTAL,
           (ID_LOCAL_PRODUCAO ||' - '|| DESCRICAO_LOCAL) LOCAL_PRODUCAO,
           NVL(CUSTO.VALOR, 0) VALOR_UNITARIO,
           'Período: '||TO_CHAR(:DATA_INICIAL,'DD/MM/YYYY')
                      ||' à '||TO_CHAR(:DATA_FINAL,'DD/MM/YYYY') P_PERIODO
      FROM (
        -- produção que não é sobra
        SELECT NVL(F.CODIGO_FAMILIA,0) CODIGO_FAMILIA,
               NVL(F.DESCRICAO, 'NÃO POSSUI') DESCRICAO_FAMILIA,
               PR.SEQUENCIAL_PRODUTO,
               PR.CODIGO_PRODUTO,
               PR.DESCRICAO DESCRICAO_PRODUTO,
               DECODE(:ID_LOCAL_PRODUCAO, 0, NULL, LOTES.ID_LOCAL_PRODUCAO) ID_LOCAL_PRODUCAO,
               DECODE(:ID_LOCAL_PRODUCAO, 0, NULL,
                      NVL((SELECT LC.DESCRICAO
                             FROM KORAX_PCP.LOCAL_PRODUCAO LC
                            WHERE LC.ID_LOCAL_PRODUCAO = LOTES.ID_LOCAL_PRODUCAO), 'NENHUM'))
                 DESCRICAO_LOCAL,
               DECODE(:ID_LOCAL_PRODUCAO, 0, NULL, LOTES.ID_LOCAL_PRODUCAO) ORDENA_LOCAL,
               DECODE(:FORMATO,'A',LOTES.DATA_PRODUCAO,NULL) DATA,
               SUM(LOTES.PESO) PESO,
               SUM(LOTES.TARA_TOTAL) TARA_TOTAL,
               SUM(LOTES.QUANTIDADE) QUANTIDADE_PECA,
               SUM(LOTES.NUMERO_LOTES) QUANTIDADE,
               LP.CODIGO_EMPRESA CODIGO_EMPRESA
          -- The lots are many and their groups few: they are summed by day, product, site,
          -- line and order first, in the order of the day's index, so that only the sums
          -- meet the joins and the final grouping.
          FROM (SELECT T.DATA_PRODUCAO,
                       T.SEQUENCIAL_PRODUTO,
                       T.ID_LOCAL_PRODUCAO,
                       T.ID_LINHA_PRODUCAO,
                       T.ID_TABELA_PCP,
                       SUM(T.PESO) PESO,
                       SUM(T.TARA_TOTAL) TARA_TOTAL,
                       SUM(T.QUANTIDADE) QUANTIDADE,
                       COUNT(1) NUMERO_LOTES
                  FROM KORAX_PCP.LOTE_ENTRADA T
                 WHERE T.ID_PARAMETRO_LOTE IN (SELECT L.ID_PARAMETRO_LOTE
                                                 FROM KORAX_PCP.PARAMETRO_LOTE L
                                                WHERE L.ORIGEM = 'P'
                                                  AND L.rendimento = 1
                                                  AND L.SOBRA_PRODUCAO = 0
                                                  AND L.OPERACAO = 'PR')
                   AND T.PRODUCAO = 1
                   AND T.DATA_PRODUCAO BETWEEN :DATA_INICIAL AND :DATA_FINAL
                   -- Every lot meets these tests: a filter left at 0 settles them without a call.
                   AND (:ID_LOCAL_PRODUCAO = 0 OR NVL(T.ID_LOCAL_PRODUCAO,0) = :ID_LOCAL_PRODUCAO)
                   AND (:ID_LINHA_PRODUCAO = 0 OR NVL(T.ID_LINHA_PRODUCAO,0) = :ID_LINHA_PRODUCAO)
                   AND (T.DATA_CANCELAMENTO IS NULL
                        OR TRUNC(T.DATA_CANCELAMENTO) > T.DATA_PRODUCAO
                        OR (T.CANCELADO = 1
                            AND EXISTS (SELECT 1
                                          FROM KORAX_PEC.PESAGEM_DESOSSA PD
                                         WHERE PD.ID_LOTE_ENTRADA = T.ID_LOTE_ENTRADA))
                        OR (T.CANCELADO = 1
                            AND EXISTS (SELECT 1
                                          FROM KORAX_PCP.INVENTARIO_CANCELADAS IC
                                         WHERE IC.ID_LOTE_ENTRADA = T.ID_LOTE_ENTRADA)))
                 GROUP BY T.DATA_PRODUCAO,
                          T.SEQUENCIAL_PRODUTO,
                          T.ID_LOCAL_PRODUCAO,
                          T.ID_LINHA_PRODUCAO,
                          T.ID_TABELA_PCP) LOTES
          JOIN KORAX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = LOTES.SEQUENCIAL_PRODUTO
          JOIN KORAX_PCP.TABELA_PCP TP ON TP.ID_TABELA_PCP = LOTES.ID_TABELA_PCP
          LEFT JOIN KORAX_PCP.FAMILIA F ON F.ID_FAMILIA = TP.ID_FAMILIA
          JOIN KORAX_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = LOTES.ID_LINHA_PRODUCAO
          JOIN KORAX_PCP.USUARIO_LINHA_PRODUCAO UL
            ON UL.ID_LINHA_PRODUCAO = TP.ID_LINHA_PRODUCAO
          LEFT JOIN KORAX_PCP.GRUPO G ON G.ID_GRUPO = PR.ID_GRUPO
         WHERE UL.USUARIO = USER
           AND NVL(G.APURACAO_RENDIMENTO,'P') = 'P'
           AND LP.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM KORAX.EMPRESAS_PERMITIDAS EP)
           AND LP.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA,0,LP.CODIGO_EMPRESA,:CODIGO_EMPRESA)
           AND NVL(F.CODIGO_FAMILIA,0) =
               DECODE(:CODIGO_FAMILIA,0,NVL(F.CODIGO_FAMILIA,0),:CODIGO_FAMILIA)
         -- The keys that tell groups apart come first: the groups are formed by sorting.
         GROUP BY PR.SEQUENCIAL_PRODUTO,
                  LOTES.DATA_PRODUCAO,
                  LOTES.ID_LOCAL_PRODUCAO,
                  LP.CODIGO_EMPRESA,
                  PR.CODIGO_PRODUTO,
                  PR.DESCRICAO,
                  F.CODIGO_FAMILIA,
                  F.DESCRICAO
        UNION ALL
        -- produção que foi estornada
        SELECT NVL(F.CODIGO_FAMILIA,0) CODIGO_FAMILIA,
               NVL(F.DESCRICAO, 'NÃO POSSUI') DESCRICAO_FAMILIA,
               PR.SEQUENCIAL_PRODUTO,
               PR.CODIGO_PRODUTO,
               PR.DESCRICAO DESCRICAO_PRODUTO,
               NULL ID_LOCAL_PRODUCAO,
               DECODE(:ID_LOCAL_PRODUCAO, 0, NULL,'NENHUM') DESCRICAO_LOCAL,
               NULL ORDENA_LOCAL,
               DECODE(:FORMATO,'A',TRUNC(T.DATA_PRODUCAO),NULL) DATA,
               SUM(T.PESO) PESO,
               SUM(T.TARA_TOTAL) TARA_TOTAL,
               SUM(T.QUANTIDADE) QUANTIDADE_PECA,
               COUNT(1) QUANTIDADE,
               LP.CODIGO_EMPRESA CODIGO_EMPRESA
          FROM KORAX_PCP.LOTE_ENTRADA_ESTORNO T
          JOIN KORAX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO
          JOIN KORAX_PCP.PARAMETRO_LOTE L ON L.ID_PARAMETRO_LOTE = T.ID_PARAMETRO_LOTE
          JOIN KORAX_PCP.TABELA_PCP TP ON TP.ID_TABELA_PCP = T.ID_TABELA_PCP
          LEFT JOIN KORAX_PCP.FAMILIA F ON F.ID_FAMILIA = TP.ID_FAMILIA
          JOIN KORAX_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = TP.ID_LINHA_PRODUCAO
          JOIN KORAX_PCP.USUARIO_LINHA_PRODUCAO UL
            ON UL.ID_LINHA_PRODUCAO = TP.ID_LINHA_PRODUCAO
          LEFT JOIN KORAX_PCP.GRUPO G ON G.ID_GRUPO = PR.ID_GRUPO
         WHERE UL.USUARIO = USER
           AND L.ORIGEM = 'P'
           AND L.rendimento = 1
           AND L.SOBRA_PRODUCAO = 0
           AND L.OPERACAO = 'PR'
           AND NVL(G.APURACAO_RENDIMENTO,'P') = 'P'
           AND LP.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM KORAX.EMPRESAS_PERMITIDAS EP)
           AND LP.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA,0,LP.CODIGO_EMPRESA,:CODIGO_EMPRESA)
           AND T.DATA_PRODUCAO BETWEEN TRUNC(:DATA_INICIAL) AND (TRUNC(:DATA_FINAL)+0.99999)
           AND NVL(F.CODIGO_FAMILIA,0) =
               DECODE(:CODIGO_FAMILIA,0,NVL(F.CODIGO_FAMILIA,0),:CODIGO_FAMILIA)
           AND LP.ID_LINHA_PRODUCAO =
               DECODE(:ID_LINHA_PRODUCAO,0,LP.ID_LINHA_PRODUCAO,:ID_LINHA_PRODUCAO)
           AND TRUNC(T.DATA_ESTORNO) > T.DATA_PRODUCAO
           AND (T.DATA_CANCELAMENTO IS NULL OR TRUNC(T.DATA_CANCELAMENTO) > T.DATA_PRODUCAO)
         GROUP BY PR.SEQUENCIAL_PRODUTO,
                  TRUNC(T.DATA_PRODUCAO),
                  LP.CODIGO_EMPRESA,
                  PR.CODIGO_PRODUTO,
                  PR.DESCRICAO,
                  F.CODIGO_FAMILIA,
                  F.DESCRICAO
        UNION ALL
        -- Prog de Pesagem Produto que não é sobra
        -- A product's family is its group's, so the weighings are summed per product, day and
        -- company before the product is joined.
        SELECT NVL(F.CODIGO_FAMILIA,0) CODIGO_FAMILIA,
               NVL(F.DESCRICAO, 'NÃO POSSUI') DESCRICAO_FAMILIA,
               PR.SEQUENCIAL_PRODUTO,
               PR.CODIGO_PRODUTO,
               PR.DESCRICAO DESCRICAO_PRODUTO,
               NULL ID_LOCAL_PRODUCAO,
               DECODE(:ID_LOCAL_PRODUCAO, 0, NULL,'NENHUM') DESCRICAO_LOCAL,
               NULL ORDENA_LOCAL,
               DECODE(:FORMATO,'A',PESAGENS.DIA,NULL) DATA,
               PESAGENS.PESO,
               PESAGENS.TARA_TOTAL,
               PESAGENS.QUANTIDADE_PECA,
               PESAGENS.QUANTIDADE,
               PESAGENS.CODIGO_EMPRESA CODIGO_EMPRESA
          FROM (SELECT P.SEQUENCIAL_PRODUTO,
                       TRUNC(P.DATA_MOVIMENTO) DIA,
                       P.CODIGO_EMPRESA,
                       SUM(P.PESO) PESO,
                       SUM(P.TARA) TARA_TOTAL,
                       SUM(P.QUANTIDADE_PECAS) QUANTIDADE_PECA,
                       COUNT(1) QUANTIDADE
                  FROM korax_pcp.pesagem_produto P
                 WHERE P.ID_PARAMETRO_LOTE IN (SELECT L.ID_PARAMETRO_LOTE
                                                 FROM KORAX_PCP.PARAMETRO_LOTE L
                                                WHERE L.rendimento = 1
                                                  AND L.SOBRA_PRODUCAO = 0)
                   AND P.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA
                                              FROM KORAX.EMPRESAS_PERMITIDAS EP)
                   AND P.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA,0,P.CODIGO_EMPRESA,:CODIGO_EMPRESA)
                   AND P.DATA_MOVIMENTO BETWEEN trunc(:DATA_INICIAL) AND (trunc(:DATA_FINAL)+0.99999)
                   AND (P.DATA_ESTORNO IS NULL OR (trunc(p.data_estorno) > p.data_movimento))
                 GROUP BY P.SEQUENCIAL_PRODUTO,
                          TRUNC(P.DATA_MOVIMENTO),
                          P.CODIGO_EMPRESA) PESAGENS
          JOIN KORAX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = PESAGENS.SEQUENCIAL_PRODUTO
          LEFT JOIN KORAX_PCP.GRUPO G ON G.ID_GRUPO = PR.ID_GRUPO
          LEFT JOIN KORAX_PCP.FAMILIA F ON F.ID_FAMILIA = G.ID_FAMILIA
         WHERE NVL(F.CODIGO_FAMILIA,0) =
               DECODE(:CODIGO_FAMILIA,0,NVL(F.CODIGO_FAMILIA,0),:CODIGO_FAMILIA)
        UNION ALL
        -- conta corrente produto
        SELECT M.CODIGO_FAMILIA,
               M.DESCRICAO_FAMILIA,
               M.SEQUENCIAL_PRODUTO,
               M.CODIGO_PRODUTO,
               M.DESCRICAO_PRODUTO,
               NULL ID_LOCAL_PRODUCAO,
               DECODE(:ID_LOCAL_PRODUCAO, 0, NULL,'NENHUM') DESCRICAO_LOCAL,
               NULL ORDENA_LOCAL,
               M.DATA,
               SUM(M.PESO) PESO,
               0 TARA_TOTAL,
               SUM(M.QUANTIDADE_PECA) QUANTIDADE_PECA,
               COUNT(1) QUANTIDADE,
               M.CODIGO_EMPRESA CODIGO_EMPRESA
          FROM (
            -- A material linked to several products yields one row per product: number the
            -- rows of each movement and keep one, so that the movement counts once.
            SELECT NVL(F.CODIGO_FAMILIA,0) CODIGO_FAMILIA,
                   NVL(F.DESCRICAO, 'NÃO POSSUI') DESCRICAO_FAMILIA,
                   PR.SEQUENCIAL_PRODUTO,
                   PR.CODIGO_PRODUTO,
                   PR.DESCRICAO DESCRICAO_PRODUTO,
                   DECODE(:FORMATO,'A',CC.DATA_SALDO,NULL) DATA,
                   CC.QUANTIDADE PESO,
                   CC.QUANTIDADE2 QUANTIDADE_PECA,
                   A.CODIGO_EMPRESA,
                   ROW_NUMBER() OVER (PARTITION BY CC.SEQUENCIAL_MATERIAL
                                      ORDER BY CC.SEQUENCIAL_MATERIAL) ORDEM
              FROM KORAX_MAT.V_CONTA_CORRENTE_ESTOQUE CC
              JOIN KORAX_VEN.PRODUTO PR ON PR.CODIGO_MATERIAL = CC.CODIGO_MATERIAL
              JOIN KORAX_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = CC.CODIGO_ALMOXARIFADO
              LEFT JOIN KORAX_PCP.GRUPO G ON G.ID_GRUPO = PR.ID_GRUPO
              LEFT JOIN KORAX_PCP.FAMILIA F ON F.ID_FAMILIA = G.ID_FAMILIA
             WHERE CC.DATA_SALDO BETWEEN :DATA_INICIAL AND :DATA_FINAL
               AND NVL(F.CODIGO_FAMILIA,0) =
                   DECODE(:CODIGO_FAMILIA,0,NVL(F.CODIGO_FAMILIA,0),:CODIGO_FAMILIA)
               AND CC.CODIGO_TIPO_MOVIMENTACAO = G.CODIGO_TIPO_MOVIMENTACAO
               AND G.APURACAO_RENDIMENTO = 'M'
               AND A.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM KORAX.EMPRESAS_PERMITIDAS EP)
               ) M
         WHERE M.ORDEM = 1
         GROUP BY M.SEQUENCIAL_PRODUTO,
                  M.DATA,
                  M.CODIGO_EMPRESA,
                  M.CODIGO_PRODUTO,
                  M.DESCRICAO_PRODUTO,
                  M.CODIGO_FAMILIA,
                  M.DESCRICAO_FAMILIA
           ) V
      -- Each product's mean cost in the period, worked out once for all its groups.
      LEFT JOIN (SELECT C.SEQUENCIAL_PRODUTO, AVG(C.VALOR) VALOR
                   FROM KORAX_PCP.CUSTO_PRODUTO C
                  WHERE C.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL
                  GROUP BY C.SEQUENCIAL_PRODUTO) CUSTO
        ON CUSTO.SEQUENCIAL_PRODUTO = V.SEQUENCIAL_PRODUTO
     GROUP BY V.SEQUENCIAL_PRODUTO,
              V.DATA,
              V.ORDENA_LOCAL,
              V.ID_LOCAL_PRODUCAO,
              V.DESCRICAO_LOCAL,
              V.CODIGO_EMPRESA,
              V.CODIGO_PRODUTO,
              V.DESCRICAO_PRODUTO,
              V.CODIGO_FAMILIA,
              V.DESCRICAO_FAMILIA,
              CUSTO.VALOR
       ) X
 ORDER BY DATA NULLS LAST,
          ORDENA_LOCAL NULLS LAST,
          CODIGO_FAMILIA NULLS LAST,
          CODIGO_PRODUTO NULLS LAST
