<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>BusyWait</name>
    <message>
        <source>Pesquisando… (Esc cancela)  %1 s</source>
        <translation>Searching… (Esc cancels)  %1 s</translation>
    </message>
</context>
<context>
    <name>ChoiceDialog</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Pesquisa</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
</context>
<context>
    <name>ConfigurationFile</name>
    <message>
        <source>a chave %1 da seção [%2] de %3</source>
        <translation>the key %1 of section [%2] of %3</translation>
    </message>
    <message>
        <source>A senha do papel KORAX_USER não está configurada: falta %1.</source>
        <translation>The password of the KORAX_USER role is not configured: %1 is missing.</translation>
    </message>
    <message>
        <source>Não foi possível ler a senha do papel KORAX_USER (%1): %2.</source>
        <translation>Could not read the password of the KORAX_USER role (%1): %2.</translation>
    </message>
    <message>
        <source>A senha do papel KORAX_USER aparece mais de uma vez: %1 deve estar uma só vez.</source>
        <translation>The password of the KORAX_USER role appears more than once: %1 must be given once.</translation>
    </message>
    <message>
        <source>A senha do papel KORAX_USER está vazia: %1 não tem valor.</source>
        <translation>The password of the KORAX_USER role is empty: %1 has no value.</translation>
    </message>
    <message>
        <source>Não foi possível criar %1: %2.</source>
        <translation>Could not create %1: %2.</translation>
    </message>
    <message>
        <source>Não foi possível gravar %1: %2.</source>
        <translation>Could not write %1: %2.</translation>
    </message>
</context>
<context>
    <name>DataGrid</name>
    <message>
        <source>Exportar para planilha…</source>
        <translation>Export to spreadsheet…</translation>
    </message>
</context>
<context>
    <name>DateEdit</name>
    <message>
        <source>Calendário</source>
        <translation>Calendar</translation>
    </message>
</context>
<context>
    <name>DeboningReportTemplate</name>
    <message>
        <source>Emissão:</source>
        <translation>Printed:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Page:</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Local Produção:</source>
        <translation>Production Site:</translation>
    </message>
    <message>
        <source>Família:</source>
        <translation>Family:</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>R$</source>
        <translation>R$</translation>
    </message>
    <message>
        <source>Média</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>Gancheira</source>
        <translation>Hook</translation>
    </message>
    <message>
        <source>Carretilha</source>
        <translation>Trolley</translation>
    </message>
    <message>
        <source>Balancim</source>
        <translation>Gambrel</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Entrada da Desossa</source>
        <translation>Deboning Intake</translation>
    </message>
    <message>
        <source>Tara Pesagem</source>
        <translation>Weighing Tare</translation>
    </message>
    <message>
        <source>Tara Produto</source>
        <translation>Product Tare</translation>
    </message>
    <message>
        <source>Total Família</source>
        <translation>Family Total</translation>
    </message>
    <message>
        <source>Total Geral</source>
        <translation>Grand Total</translation>
    </message>
    <message>
        <source>Caixas</source>
        <translation>Boxes</translation>
    </message>
    <message>
        <source>Peças</source>
        <translation>Pieces</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Produção da Desossa</source>
        <translation>Deboning Production</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Peso (kg)</source>
        <translation>Weight (kg)</translation>
    </message>
    <message>
        <source>Rend. (%)</source>
        <translation>Yield (%)</translation>
    </message>
    <message>
        <source>Part. (%)</source>
        <translation>Share (%)</translation>
    </message>
    <message>
        <source>Peso Ant. (kg)</source>
        <translation>Prev. Weight (kg)</translation>
    </message>
    <message>
        <source>Rend. Ant. (%)</source>
        <translation>Prev. Yield (%)</translation>
    </message>
    <message>
        <source>Part. Ant. (%)</source>
        <translation>Prev. Share (%)</translation>
    </message>
    <message>
        <source>Var. (p.p.)</source>
        <translation>Change (pts)</translation>
    </message>
    <message>
        <source>Rendimento por Corte</source>
        <translation>Yield by Cut</translation>
    </message>
    <message>
        <source>Total da Família</source>
        <translation>Family Total</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Entrada (kg)</source>
        <translation>Intake (kg)</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Produção (kg)</source>
        <translation>Production (kg)</translation>
    </message>
    <message>
        <source>Reprocesso (kg)</source>
        <translation>Rework (kg)</translation>
    </message>
    <message>
        <source>Rendimento (%)</source>
        <translation>Yield (%)</translation>
    </message>
    <message>
        <source>Diferença (kg)</source>
        <translation>Difference (kg)</translation>
    </message>
    <message>
        <source>Rendimento da Desossa</source>
        <translation>Deboning Yield</translation>
    </message>
    <message>
        <source>Reprocesso da Desossa</source>
        <translation>Deboning Rework</translation>
    </message>
    <message>
        <source>Reimpressão da Desossa</source>
        <translation>Deboning Reprint</translation>
    </message>
    <message>
        <source>%1 à %2</source>
        <translation>%1 to %2</translation>
    </message>
</context>
<context>
    <name>DeboningScreenLayout</name>
    <message>
        <source>Entrada</source>
        <translation>Intake</translation>
    </message>
    <message>
        <source>Caixas</source>
        <translation>Boxes</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Produção</source>
        <translation>Production</translation>
    </message>
    <message>
        <source>Reprocesso</source>
        <translation>Rework</translation>
    </message>
    <message>
        <source>Reimpressão</source>
        <translation>Reprint</translation>
    </message>
    <message>
        <source>Ordens de Produção</source>
        <translation>Production Orders</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Linha de Produção</source>
        <translation>Production Line</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Family</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Formato</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Analítico</source>
        <translation>Detailed</translation>
    </message>
    <message>
        <source>Sintético</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>Local de Produção</source>
        <translation>Production Site</translation>
    </message>
    <message>
        <source>Detalhar Peso à Peso</source>
        <translation>Weighing by weighing</translation>
    </message>
    <message>
        <source>Tara Pesagem</source>
        <translation>Weighing Tare</translation>
    </message>
    <message>
        <source>Tara Produto</source>
        <translation>Product Tare</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Média</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>Gancheira</source>
        <translation>Hook</translation>
    </message>
    <message>
        <source>Carretilha</source>
        <translation>Trolley</translation>
    </message>
    <message>
        <source>Balancim</source>
        <translation>Gambrel</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Peças</source>
        <translation>Pieces</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Número da Ordem de Produção:</source>
        <translation>Production Order Number:</translation>
    </message>
    <message>
        <source>&lt;Nenhuma&gt;</source>
        <translation>&lt;None&gt;</translation>
    </message>
    <message>
        <source>Expedição</source>
        <translation>Shipping</translation>
    </message>
    <message>
        <source>Data Etiqueta/Produção</source>
        <translation>Label/Production Date</translation>
    </message>
    <message>
        <source>Programada</source>
        <translation>Planned</translation>
    </message>
    <message>
        <source>Produzida</source>
        <translation>Produced</translation>
    </message>
    <message>
        <source>Saldo</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>Expedido</source>
        <translation>Shipped</translation>
    </message>
    <message>
        <source>Ordem</source>
        <translation>Order</translation>
    </message>
</context>
<context>
    <name>DeboningScreenRequest</name>
    <message>
        <source>Nenhum registro encontrado para os filtros informados: nada foi gravado.</source>
        <translation>No records found for the given filters: nothing was written.</translation>
    </message>
    <message>
        <source>%1 %2 não encontrado entre os que o usuário pode consultar.</source>
        <translation>%1 %2 not found among those the user may view.</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Linha de produção</source>
        <translation>Production line</translation>
    </message>
    <message>
        <source>Família %1 não encontrada.</source>
        <translation>Family %1 not found.</translation>
    </message>
    <message>
        <source>A empresa não registra a produção por local: não use --site.</source>
        <translation>The company does not record production by site: do not use --site.</translation>
    </message>
    <message>
        <source>Local de produção</source>
        <translation>Production site</translation>
    </message>
    <message>
        <source>Data inicial não pode ser maior que a final !</source>
        <translation>The start date cannot be after the end date!</translation>
    </message>
</context>
<context>
    <name>GridExport</name>
    <message>
        <source>Pasta de trabalho XLSX (*.xlsx)</source>
        <translation>XLSX workbook (*.xlsx)</translation>
    </message>
    <message>
        <source>Texto separado (*.csv)</source>
        <translation>Separated text (*.csv)</translation>
    </message>
    <message>
        <source>Exportar para planilha</source>
        <translation>Export to spreadsheet</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Row</translation>
    </message>
    <message>
        <source>Planilha</source>
        <translation>Sheet</translation>
    </message>
    <message>
        <source>Planilha gravada no arquivo:
%1</source>
        <translation>Spreadsheet written to the file:
%1</translation>
    </message>
    <message>
        <source>Linha %1 de %2</source>
        <translation>Row %1 of %2</translation>
    </message>
    <message>
        <source>Gravando a linha %1 de %2</source>
        <translation>Writing row %1 of %2</translation>
    </message>
    <message>
        <source>Compactando a planilha</source>
        <translation>Packing the workbook</translation>
    </message>
</context>
<context>
    <name>Helpers</name>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>Tipo de dado inválido!</source>
        <translation>Invalid data type!</translation>
    </message>
</context>
<context>
    <name>LayoutProgress</name>
    <message>
        <source>Linha</source>
        <translation>Row</translation>
    </message>
</context>
<context>
    <name>Library</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server&apos;s date/time is very different from the local computer&apos;s.</translation>
    </message>
</context>
<context>
    <name>OrderSearch</name>
    <message>
        <source>Marca desconhecida na pesquisa de ordens: %1</source>
        <translation>Unknown mark in the order search: %1</translation>
    </message>
</context>
<context>
    <name>OutputFile</name>
    <message>
        <source>é uma pasta, não um arquivo</source>
        <translation>is a folder, not a file</translation>
    </message>
    <message>
        <source>não é um arquivo comum (é um dispositivo, um pipe ou um socket)</source>
        <translation>is not a regular file (it is a device, a pipe or a socket)</translation>
    </message>
    <message>
        <source>sem espaço em disco</source>
        <translation>no space left on disk</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2.</source>
        <translation>Could not write the file %1: %2.</translation>
    </message>
</context>
<context>
    <name>PrintRequest</name>
    <message>
        <source>Data inválida em --%1: &quot;%2&quot; (use dd/mm/aaaa).</source>
        <translation>Invalid date in --%1: &quot;%2&quot; (use dd/mm/yyyy).</translation>
    </message>
    <message>
        <source>Código inválido em --%1: &quot;%2&quot; (use um número inteiro, 0 para todos).</source>
        <translation>Invalid code in --%1: &quot;%2&quot; (use a whole number, 0 for all).</translation>
    </message>
    <message>
        <source>Aba inválida em %1: &quot;%2&quot; (use %3).</source>
        <translation>Invalid tab in %1: &quot;%2&quot; (use %3).</translation>
    </message>
    <message>
        <source>Formato inválido em --format: &quot;%1&quot; (use A ou S).</source>
        <translation>Invalid format in --format: &quot;%1&quot; (use A or S).</translation>
    </message>
    <message>
        <source>Opção de impressão desconhecida: &quot;%1&quot;.</source>
        <translation>Unknown print option: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>O rendimento só se grava em PDF: use --yield com --pdf.</source>
        <translation>The yield is written to PDF only: use --yield with --pdf.</translation>
    </message>
    <message>
        <source>Use %1 ou --yield, não os dois.</source>
        <translation>Use %1 or --yield, not both.</translation>
    </message>
    <message>
        <source>Informe a aba a %1 com %2 (%3).</source>
        <translation>Give the tab to %1 with %2 (%3).</translation>
    </message>
    <message>
        <source>Informe um só arquivo: --pdf, --xlsx ou --csv.</source>
        <translation>Give one file only: --pdf, --xlsx or --csv.</translation>
    </message>
    <message>
        <source>Informe o arquivo PDF com --pdf.</source>
        <translation>Give the PDF file with --pdf.</translation>
    </message>
    <message>
        <source>Informe o arquivo com --xlsx ou --csv.</source>
        <translation>Give the file with --xlsx or --csv.</translation>
    </message>
    <message>
        <source>--detail só vale para a aba entrada no formato A (--format A).</source>
        <translation>--detail applies only to the entrada tab in format A (--format A).</translation>
    </message>
</context>
<context>
    <name>ProgressWindow</name>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 %2 de %3</source>
        <translation>%1 %2 of %3</translation>
    </message>
</context>
<context>
    <name>ReportFindBar</name>
    <message>
        <source>&amp;Localizar:</source>
        <translation>&amp;Find:</translation>
    </message>
    <message>
        <source>nome, código ou valor</source>
        <translation>name, code or value</translation>
    </message>
    <message>
        <source>Ocorrência anterior (Shift+F3)</source>
        <translation>Previous match (Shift+F3)</translation>
    </message>
    <message>
        <source>Próxima ocorrência (F3)</source>
        <translation>Next match (F3)</translation>
    </message>
    <message>
        <source>Fechar a busca (Esc)</source>
        <translation>Close the search (Esc)</translation>
    </message>
    <message>
        <source>Nenhuma ocorrência</source>
        <translation>No matches</translation>
    </message>
    <message>
        <source>Procurando…</source>
        <translation>Searching…</translation>
    </message>
    <message>
        <source>%1 de %2%3</source>
        <translation>%1 of %2%3</translation>
    </message>
</context>
<context>
    <name>ReportPrinting</name>
    <message>
        <source>Não foi possível gravar o relatório no arquivo %1.</source>
        <translation>Could not write the report to the file %1.</translation>
    </message>
    <message>
        <source>Relatorio.pdf</source>
        <translation>Report.pdf</translation>
    </message>
    <message>
        <source>Nenhuma impressora está instalada. O relatório foi gravado no arquivo:
%1</source>
        <translation>No printer is installed. The report was written to the file:
%1</translation>
    </message>
    <message>
        <source>Não foi possível imprimir o relatório na impressora %1.</source>
        <translation>Could not print the report on the printer %1.</translation>
    </message>
</context>
<context>
    <name>ReportViewer</name>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Nenhuma página</source>
        <translation>No pages</translation>
    </message>
    <message>
        <source>Montando as páginas</source>
        <translation>Laying out the pages</translation>
    </message>
    <message>
        <source>Imprimindo</source>
        <translation>Printing</translation>
    </message>
    <message>
        <source>Impressão cancelada</source>
        <translation>Printing cancelled</translation>
    </message>
</context>
<context>
    <name>SearchDialog</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
</context>
<context>
    <name>SearchFilter</name>
    <message>
        <source>Iniciado</source>
        <translation>Starts</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ends</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contains</translation>
    </message>
</context>
<context>
    <name>TDataModule_Library</name>
    <message>
        <source>A senha do papel KORAX_USER (chave rolePassword da seção [database] de %1) contém caracteres não permitidos.</source>
        <translation>The password of the KORAX_USER role (key rolePassword of section [database] of %1) contains characters that are not allowed.</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Show the selected item&apos;s details</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Print the inquiry&apos;s data</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Chart</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Show the inquiry&apos;s chart</translation>
    </message>
</context>
<context>
    <name>TF_ConsultaEntradaProducaoDesossa</name>
    <message>
        <source>Consulta de Produção da Desossa</source>
        <translation>Deboning Production Inquiry</translation>
    </message>
    <message>
        <source>&amp;Rendimento</source>
        <translation>&amp;Yield</translation>
    </message>
    <message>
        <source>Rendimento da desossa no período</source>
        <translation>Deboning yield over the period</translation>
    </message>
    <message>
        <source>Data inicial e/ou final inválida !</source>
        <translation>Invalid start and/or end date!</translation>
    </message>
    <message>
        <source>Data inicial não pode ser maior que a final !</source>
        <translation>The start date cannot be after the end date!</translation>
    </message>
    <message>
        <source>Entrada</source>
        <translation>Intake</translation>
    </message>
    <message>
        <source>Producao</source>
        <translation>Production</translation>
    </message>
    <message>
        <source>Reprocesso</source>
        <translation>Rework</translation>
    </message>
    <message>
        <source>Reimpressao</source>
        <translation>Reprint</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>Preencha corretamente as datas!</source>
        <translation>Fill in the dates correctly!</translation>
    </message>
    <message>
        <source>&lt;Nenhuma&gt;</source>
        <translation>&lt;None&gt;</translation>
    </message>
    <message>
        <source>Ordem_</source>
        <translation>Order_</translation>
    </message>
    <message>
        <source>Usuário: </source>
        <translation>User: </translation>
    </message>
    <message>
        <source>Linha de Produção: </source>
        <translation>Production Line: </translation>
    </message>
    <message>
        <source>Família: </source>
        <translation>Family: </translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Rendimento %</source>
        <translation>Yield %</translation>
    </message>
    <message>
        <source>Período : </source>
        <translation>Period : </translation>
    </message>
    <message>
        <source>Período: </source>
        <translation>Period: </translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical details</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>****** Mensagem Exibida ******</source>
        <translation>****** Message Shown ******</translation>
    </message>
    <message>
        <source>****** Mensagem Técnica ******</source>
        <translation>****** Technical Message ******</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a Title&gt;</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Search Mode:</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Searches anywhere in the field</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Searches the start of the field</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Searches the end of the field</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Coluna %1 fora do resultado da pesquisa.</source>
        <translation>Column %1 is outside the search result.</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>Error in the filter!</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <source>Ativos</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Choose one of the states, &quot;Active&quot; or &quot;Inactive&quot;!</translation>
    </message>
    <message>
        <source>A pesquisa mostra no máximo %1 colunas.</source>
        <translation>The search shows at most %1 columns.</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Largura da Página</source>
        <translation>Page Width</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Whole Page</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Normal Size</translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Exit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Página</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Relatório gravado no arquivo %1</source>
        <translation>Report written to the file %1</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Instrução SQL desconhecida: %1</source>
        <translation>Unknown SQL statement: %1</translation>
    </message>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Inconsistencias</source>
        <translation>Inconsistencies</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Accounting Posting Inconsistencies</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>Emissão: %1</source>
        <translation>Printed: %1</translation>
    </message>
    <message>
        <source>Pag.: %1</source>
        <translation>Page: %1</translation>
    </message>
    <message>
        <source> a </source>
        <translation> to </translation>
    </message>
</context>
<context>
    <name>TF_RendimentoDesossa</name>
    <message>
        <source>Rendimento da Desossa</source>
        <translation>Deboning Yield</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o rendimento do período</source>
        <translation>Print the period&apos;s yield</translation>
    </message>
    <message>
        <source>&amp;Dias</source>
        <translation>&amp;Days</translation>
    </message>
    <message>
        <source>Uma linha por dia na grade, em vez de uma por semana ou por mês</source>
        <translation>One row a day in the grid, instead of one a week or a month</translation>
    </message>
    <message>
        <source>Empresa: %1    Linha de Produção: %2    Local de Produção: %3    Período: %4</source>
        <translation>Company: %1    Production Line: %2    Production Site: %3    Period: %4</translation>
    </message>
    <message>
        <source>O filtro de família não se aplica: a entrada e a produção classificam as famílias de formas diferentes.</source>
        <translation>The family filter does not apply: intake and production classify families differently.</translation>
    </message>
    <message>
        <source>Entrada e Produção</source>
        <translation>Intake and Production</translation>
    </message>
    <message>
        <source>Passe o mouse sobre um dia do gráfico para ver os seus números.</source>
        <translation>Hover over a day of the chart to see its figures.</translation>
    </message>
    <message>
        <source>Entrada</source>
        <translation>Intake</translation>
    </message>
    <message>
        <source>Produção</source>
        <translation>Production</translation>
    </message>
    <message>
        <source>Reprocesso</source>
        <translation>Rework</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Até</source>
        <translation>To</translation>
    </message>
    <message>
        <source>Peso (kg)</source>
        <translation>Weight (kg)</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Caixas</source>
        <translation>Boxes</translation>
    </message>
    <message>
        <source>Rendimento (%)</source>
        <translation>Yield (%)</translation>
    </message>
    <message>
        <source>Diferença (kg)</source>
        <translation>Difference (kg)</translation>
    </message>
    <message>
        <source>Rendimento por Corte</source>
        <translation>Yield by Cut</translation>
    </message>
    <message>
        <source>Período anterior: </source>
        <translation>Previous period: </translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Período Anterior</source>
        <translation>Previous Period</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Family</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Participação (%)</source>
        <translation>Share (%)</translation>
    </message>
    <message>
        <source>Variação (p.p.)</source>
        <translation>Change (pts)</translation>
    </message>
    <message>
        <source>Rendimento</source>
        <translation>Yield</translation>
    </message>
    <message>
        <source>Empresa: </source>
        <translation>Company: </translation>
    </message>
    <message>
        <source>Período: </source>
        <translation>Period: </translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>RendimentoCorte</source>
        <translation>YieldByCut</translation>
    </message>
    <message>
        <source>Usuário: </source>
        <translation>User: </translation>
    </message>
    <message>
        <source>Linha de Produção: %1    Local de Produção: %2</source>
        <translation>Production Line: %1    Production Site: %2</translation>
    </message>
    <message>
        <source>Família: não se aplica</source>
        <translation>Family: not applicable</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Exit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
</context>
<context>
    <name>XlsxWriter</name>
    <message>
        <source>Planilha</source>
        <translation>Sheet</translation>
    </message>
</context>
<context>
    <name>YieldChart</name>
    <message>
        <source>Entrada (kg)</source>
        <translation>Intake (kg)</translation>
    </message>
    <message>
        <source>Produção (kg)</source>
        <translation>Production (kg)</translation>
    </message>
    <message>
        <source>Rendimento (%)</source>
        <translation>Yield (%)</translation>
    </message>
    <message>
        <source>Rendimento da semana (%)</source>
        <translation>Week&apos;s yield (%)</translation>
    </message>
    <message>
        <source>Rendimento do mês (%)</source>
        <translation>Month&apos;s yield (%)</translation>
    </message>
    <message>
        <source>Rendimento do dia (%)</source>
        <translation>Day&apos;s yield (%)</translation>
    </message>
    <message>
        <source>Rendimento do período: %1%</source>
        <translation>Period&apos;s yield: %1%</translation>
    </message>
    <message>
        <source>Rendimento do período: sem entrada</source>
        <translation>Period&apos;s yield: no intake</translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>Entrada: %1 kg (%2)</source>
        <translation>Intake: %1 kg (%2)</translation>
    </message>
    <message>
        <source>Produção: %1 kg (%2 caixas)</source>
        <translation>Production: %1 kg (%2 boxes)</translation>
    </message>
    <message>
        <source>Reprocesso: %1 kg (%2)</source>
        <translation>Rework: %1 kg (%2)</translation>
    </message>
    <message>
        <source>Rendimento: %1</source>
        <translation>Yield: %1</translation>
    </message>
    <message>
        <source>sem entrada</source>
        <translation>no intake</translation>
    </message>
    <message>
        <source>Diferença: %1 kg</source>
        <translation>Difference: %1 kg</translation>
    </message>
    <message>
        <source>Rendimento fora de 40% a 100%: verifique as pesagens</source>
        <translation>Yield outside 40% to 100%: check the weighings</translation>
    </message>
    <message>
        <source>Dia fora de 40% a 100% ou sem entrada</source>
        <translation>Day outside 40% to 100% or without intake</translation>
    </message>
    <message>
        <source>Produção sem entrada: verifique as pesagens</source>
        <translation>Production without intake: check the weighings</translation>
    </message>
    <message>
        <source>Dias fora de 40% a 100% ou sem entrada: %1</source>
        <translation>Days outside 40% to 100% or without intake: %1</translation>
    </message>
</context>
</TS>
