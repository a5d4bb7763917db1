-- A day's weight and count per product in the production tab's statement, whose text is set
-- in below: the yield's days and its cuts need no more of it.
SELECT T.DATA,
       T.CODIGO_FAMILIA,
       T.DESCRICAO_FAMILIA,
       T.CODIGO_PRODUTO,
       T.DESCRICAO_PRODUTO,
       SUM(T.PESO) PESO,
       SUM(T.QUANTIDADE) QUANTIDADE
  FROM (
%1
       ) T
 GROUP BY T.DATA,
          T.CODIGO_FAMILIA,
          T.DESCRICAO_FAMILIA,
          T.CODIGO_PRODUTO,
          T.DESCRICAO_PRODUTO
