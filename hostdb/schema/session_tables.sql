-- Tables whose rows belong to one connection: created as TEMP tables on every connection.

CREATE TEMP TABLE IF NOT EXISTS KORAX_SESSION (
    NAME VARCHAR2(60) PRIMARY KEY,
    C_VALUE VARCHAR2(2000),
    N_VALUE REAL,
    D_VALUE DATE
);

CREATE TEMP TABLE IF NOT EXISTS CLAUSULA_IN (
    CHAVE INTEGER NOT NULL,
    NUMERO REAL,
    DATA DATE,
    CARACTER VARCHAR2(4000)
);
CREATE INDEX IF NOT EXISTS temp.CLAUSULA_IN_CHAVE ON CLAUSULA_IN (CHAVE);

CREATE TEMP TABLE IF NOT EXISTS INCONSISTENCIA_CONTABILIZACAO (
    CODIGO_EMPRESA INTEGER,
    DATA DATE,
    CHAVE INTEGER,
    ESPECIE VARCHAR2(30),
    DOCUMENTO VARCHAR2(30),
    DESCRICAO_ERRO VARCHAR2(4000)
);

-- What a failing on-line accounting left pending, until it is recorded in
-- INCONSISTENCIA_CONTABILIZACAO (PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia copies the
-- rows, zera_inconsistencia clears them). To make the error the library answers with its list
-- of inconsistencies, stage rows here in a statement of their own, then fail a block as the
-- accounting does:
--   INSERT INTO KORAX_FIS.INCONSISTENCIA_PENDENTE (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE,
--       DOCUMENTO, DESCRICAO_ERRO) VALUES (1, SYSDATE, 10, 'NF', '123', 'Evento sem conta');
--   BEGIN RAISE_APPLICATION_ERROR(-20100, 'CTB_ONLINE: lançamento recusado'); END;
-- A failing block takes back its own work, so rows staged inside it would be gone.
CREATE TEMP TABLE IF NOT EXISTS INCONSISTENCIA_PENDENTE (
    CODIGO_EMPRESA INTEGER,
    DATA DATE,
    CHAVE INTEGER,
    ESPECIE VARCHAR2(30),
    DOCUMENTO VARCHAR2(30),
    DESCRICAO_ERRO VARCHAR2(4000)
);

-- The roles the session has enabled, as Oracle's SESSION_ROLES view shows them.
CREATE TEMP TABLE IF NOT EXISTS SESSION_ROLES (
    ROLE VARCHAR2(30) PRIMARY KEY
);
