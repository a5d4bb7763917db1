SET ROLE KORAX_USER IDENTIFIED BY "fuzz"
/
BEGIN KORAX.SET_NLS_PARAMETERS; END;
/
BEGIN KORAX.PKG_KORAX.SET_EMPRESA(:empresa); END;
/
SELECT KORAX.PKG_KORAX.Get_Empresa EMPRESA FROM dual
/
select korax.pkg_erro.mensagem_erro(:1) mensagem from dual
/
select * from korax.korax_session where name like '*BDE*%'
/
delete korax.korax_session where name like '*BDE*%'
/
SELECT RAZAO_SOCIAL NOME FROM KORAX_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA
/
SELECT user "USER" FROM dual
/
SELECT SYSDATE "Data" FROM DUAL
/
DELETE FROM KORAX.CLAUSULA_IN WHERE CHAVE = :Chave
/
INSERT INTO KORAX.CLAUSULA_IN ( CHAVE , DATA ) VALUES ( :CHAVE , :DADOS )
/
BEGIN KORAX.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia; KORAX.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;
/
ALTER SYSTEM SET FIXED_DATE = '15/12/2026 10:00:00'
/
SELECT TO_CHAR(TO_DATE('01/01/1850', 'DD/MM/YYYY'), 'DD/MM/YYYY'), SUBSTR('abc', -1e300, 1e300), DECODE(:F, 'A', SYSDATE, NULL) || ' x' FROM dual
/
begin delete from empresa; rollback; end;
