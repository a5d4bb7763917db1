-- The items of one production order: programmed, produced and shipped, with the balances.
SELECT *
  FROM (
    SELECT TMP.*,
           TMP.QUANTIDADE_PRODUZIR - TMP.QUANTIDADE_PRODUZIDA "Diferença",
           DECODE(unidade_medida,'KG','( '||quantidade_caixas||' Cx) ',
                                 'CX','( '||QUANTIDADE_PRODUZIDA||' Cx)')
             QUANTIDADE_PRODUZIDA_GERAL,
           ( NVL( TMP.QUANTIDADE_PRODUZIDA,0 ) - NVL( TMP.QUANTIDADE_EXPEDIDA, 0 ) )
             SALDO_EXPEDICAO,
           ( NVL( TMP.QUANTIDADE_PRODUZIR,0 )  - NVL( TMP.QUANTIDADE_PRODUZIDA, 0 ) )
             SALDO_PRODUCAO
      FROM (
        SELECT V.*,
               (NVL(V.QUANTIDADE_PRODUZIDA_U,0) + NVL(V.QUANTIDADE_PRODUZIDA_P,0))
                 QUANTIDADE_PRODUZIDA,
               ( NVL( V.Qtde_Expedida_U, 0 ) + NVL( V.Qtde_Expedida_P, 0 ) ) QUANTIDADE_EXPEDIDA
          FROM (
            SELECT pr.codigo_produto,
                   pr.descricao descricao_produto,
                   i.id_item_tabela_pcp,
                   i.quantidade_produzir,
                   i.data_producao,
                   i.data_etiqueta,
                   trim(i.situacao) situacao,
                   DECODE(trim(i.situacao),'A','Ativo','C','Concluído','P','Pausa')
                     descricao_situacao,
                   trunc(NVL(i.data_producao,I.DATA_ETIQUETA)) data_producao_etiqueta,
                   DECODE(i.tipo_unidade_medida,'U','CX','P','KG') unidade_medida,
                   DECODE(i.tipo_unidade_medida,'U',
                          (SELECT COUNT(1)
                             FROM korax_pcp.lote_entrada le
                            WHERE le.producao = 1
                              AND le.id_item_tabela_pcp = i.id_item_tabela_pcp
                              AND nvl(le.Id_Local_Producao,0) =
                                  decode(:Id_Local_Producao, 0, nvl(le.Id_Local_Producao,0),
                                         :Id_Local_Producao)),
                          0) quantidade_produzida_u,
                   DECODE(i.tipo_unidade_medida,'P',
                          (SELECT NVL(SUM(le.peso),0)
                             FROM korax_pcp.lote_entrada le
                            WHERE le.producao = 1
                              AND le.id_item_tabela_pcp = i.id_item_tabela_pcp
                              AND nvl(le.Id_Local_Producao,0) =
                                  decode(:Id_Local_Producao, 0, nvl(le.Id_Local_Producao,0),
                                         :Id_Local_Producao)),
                          0) quantidade_produzida_p,
                   (SELECT COUNT(1)
                      FROM korax_pcp.lote_entrada le
                     WHERE le.producao = 1
                       AND le.id_item_tabela_pcp = i.id_item_tabela_pcp
                       AND nvl(le.Id_Local_Producao,0) =
                           decode(:Id_Local_Producao, 0, nvl(le.Id_Local_Producao,0),
                                  :Id_Local_Producao)) quantidade_caixas,
                   DECODE(i.tipo_unidade_medida,'P',
                          (SELECT NVL(SUM(le.peso),0)
                             FROM korax_pcp.lote_entrada le
                            WHERE le.producao = 1
                              AND le.expedido = 1
                              AND le.id_item_tabela_pcp = i.id_item_tabela_pcp
                              AND nvl(le.Id_Local_Producao,0) =
                                  decode(:Id_Local_Producao, 0, nvl(le.Id_Local_Producao,0),
                                         :Id_Local_Producao)),
                          0) Qtde_Expedida_P,
                   DECODE(i.tipo_unidade_medida,'U',
                          (SELECT COUNT(1)
                             FROM korax_pcp.lote_entrada le
                            WHERE le.producao = 1
                              AND le.expedido = 1
                              AND le.id_item_tabela_pcp = i.id_item_tabela_pcp
                              AND le.sequencial_produto = i.sequencial_produto
                              AND le.id_tabela_pcp = i.id_tabela_pcp
                              AND nvl(le.Id_Local_Producao,0) =
                                  decode(:Id_Local_Producao, 0, nvl(le.Id_Local_Producao,0),
                                         :Id_Local_Producao)),
                          0) Qtde_Expedida_U
              FROM korax_pcp.item_tabela_pcp i
              JOIN korax_ven.produto pr ON i.sequencial_produto     = pr.sequencial_produto
              JOIN korax_pcp.tabela_pcp t ON i.id_tabela_pcp = t.id_tabela_pcp
              LEFT JOIN korax_pcp.familia f ON f.id_familia           = t.id_familia
              JOIN korax_pcp.usuario_linha_producao ul
                ON t.id_linha_producao = ul.id_linha_producao
             WHERE i.id_tabela_pcp = :sequencial
               AND ul.usuario = USER
               AND nvl(t.id_linha_producao,0) =
                   decode(:id_linha_producao,0,nvl(t.id_linha_producao,0),:id_linha_producao)
               AND nvl(f.codigo_familia,0) =
                   decode(:codigo_familia,0,nvl(f.codigo_familia,0),:codigo_familia)
               ) V
           ) TMP
       )
