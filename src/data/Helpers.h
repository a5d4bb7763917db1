#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

// Small routines every screen shares; each runs its own query on Data_Base.

// The company's name in capitals (a to z only), or "<Todas>" for a code of 0 or less.
QString NomeEmpresa(double CodigoEmpresa);
QString UsuarioAtual();
// `Campo` of the row of `Tabela` whose `CampoChave` equals `Valor`, narrowed by `Condicao`
// when given; null when there is no such row.
QVariant BuscaValor(const QString &Tabela, const QString &Campo, const QString &CampoChave,
                    const QString &Condicao, const QVariant &Valor);
// The session's current company, an int.
QVariant EmpresaAtual();
QDateTime DataHoraServidor();

// The list table KORAX.CLAUSULA_IN, by which screens hand a set of values to the database.
void LimpaClausulaIn(int Chave);
// One row under `Chave`; the kind of `Valor` picks the column. Throws "Tipo de dado inválido!"
// for any kind the table has no column for.
void InsereClausulaIn(int Chave, const QVariant &Valor);
