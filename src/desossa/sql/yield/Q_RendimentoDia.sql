-- A day's weight and count in one of the tabs' statements, whose text is set in below: the
-- yield needs no more of it, and the rows summed here never leave the engine.
SELECT T.DATA,
       SUM(T.PESO) PESO,
       SUM(T.QUANTIDADE) QUANTIDADE
  FROM (
%1
       ) T
 GROUP BY T.DATA
