<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>BusyWait</name>
    <message>
        <source>Pesquisando… (Esc cancela)  %1 s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DataGrid</name>
    <message>
        <source>Exportar para planilha…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DateEdit</name>
    <message>
        <source>Calendário</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeboningScreenLayout</name>
    <message>
        <source>Entrada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caixas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Produção</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reprocesso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reimpressão</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ordens de Produção</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Linha de Produção</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Família</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Período</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analítico</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sintético</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local de Produção</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detalhar Peso à Peso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tara Pesagem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tara Produto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Produto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Média</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gancheira</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Carretilha</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balancim</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peças</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tara</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Número da Ordem de Produção:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;Nenhuma&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expedição</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Etiqueta/Produção</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Programada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Produzida</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saldo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expedido</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ordem</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GridExport</name>
    <message>
        <source>Pasta de trabalho XLSX (*.xlsx)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Texto separado (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exportar para planilha</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Linha</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Planilha</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Planilha gravada no arquivo:
%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OutputFile</name>
    <message>
        <source>é uma pasta, não um arquivo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>não é um arquivo comum (é um dispositivo, um pipe ou um socket)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sem espaço em disco</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgressWindow</name>
    <message>
        <source>Cancela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 de %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportViewer</name>
    <message>
        <source>Página %1 de %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nenhuma página</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Montando as páginas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imprimindo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_ConsultaEntradaProducaoDesossa</name>
    <message>
        <source>Consulta de Produção da Desossa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Rendimento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rendimento da desossa no período</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data inicial e/ou final inválida !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data inicial não pode ser maior que a final !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entrada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Producao</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reprocesso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reimpressao</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preencha corretamente as datas!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;Nenhuma&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ordem_</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usuário: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Linha de Produção: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Família: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>XlsxWriter</name>
    <message>
        <source>Planilha</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
