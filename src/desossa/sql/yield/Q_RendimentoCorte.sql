-- A day's weight and count per product in the production tab's statement, whose text is set
-- in below: the yield's days and its cuts need no more of it. Rows of one day and product, one
-- a company, are summed by the yield itself: grouping them here again costs a sort of every row.
SELECT T.DATA,
       T.CODIGO_FAMILIA,
       T.DESCRICAO_FAMILIA,
       T.CODIGO_PRODUTO,
       T.DESCRICAO_PRODUTO,
       T.PESO,
       T.QUANTIDADE
  FROM (
%1
       ) T
