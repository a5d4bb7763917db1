<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>BusyWait</name>
    <message>
        <source>Pesquisando… (Esc cancela)  %1 s</source>
        <translation>Buscando… (Esc cancela)  %1 s</translation>
    </message>
</context>
<context>
    <name>ChoiceDialog</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Pesquisa</source>
        <translation>Busqueda</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
</context>
<context>
    <name>ConfigurationFile</name>
    <message>
        <source>a chave %1 da seção [%2] de %3</source>
        <translation>la clave %1 de la sección [%2] de %3</translation>
    </message>
    <message>
        <source>A senha do papel KORAX_USER não está configurada: falta %1.</source>
        <translation>La contraseña del rol KORAX_USER no está configurada: falta %1.</translation>
    </message>
    <message>
        <source>Não foi possível ler a senha do papel KORAX_USER (%1): %2.</source>
        <translation>No fue posible leer la contraseña del rol KORAX_USER (%1): %2.</translation>
    </message>
    <message>
        <source>A senha do papel KORAX_USER aparece mais de uma vez: %1 deve estar uma só vez.</source>
        <translation>La contraseña del rol KORAX_USER aparece más de una vez: %1 debe estar una sola vez.</translation>
    </message>
    <message>
        <source>A senha do papel KORAX_USER está vazia: %1 não tem valor.</source>
        <translation>La contraseña del rol KORAX_USER está vacía: %1 no tiene valor.</translation>
    </message>
    <message>
        <source>Não foi possível criar %1: %2.</source>
        <translation>No fue posible crear %1: %2.</translation>
    </message>
    <message>
        <source>Não foi possível gravar %1: %2.</source>
        <translation>No fue posible grabar %1: %2.</translation>
    </message>
</context>
<context>
    <name>DataGrid</name>
    <message>
        <source>Exportar para planilha…</source>
        <translation>Exportar a hoja de cálculo…</translation>
    </message>
</context>
<context>
    <name>DateEdit</name>
    <message>
        <source>Calendário</source>
        <translation>Calendario</translation>
    </message>
</context>
<context>
    <name>DeboningReportTemplate</name>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Pág.:</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Fecha:</translation>
    </message>
    <message>
        <source>Local Produção:</source>
        <translation>Local Producción:</translation>
    </message>
    <message>
        <source>Família:</source>
        <translation>Familia:</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>R$</source>
        <translation>R$</translation>
    </message>
    <message>
        <source>Média</source>
        <translation>Promedio</translation>
    </message>
    <message>
        <source>Gancheira</source>
        <translation>Gancho</translation>
    </message>
    <message>
        <source>Carretilha</source>
        <translation>Carretilla</translation>
    </message>
    <message>
        <source>Balancim</source>
        <translation>Balancín</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Entrada da Desossa</source>
        <translation>Entrada del Deshuesado</translation>
    </message>
    <message>
        <source>Tara Pesagem</source>
        <translation>Tara Pesaje</translation>
    </message>
    <message>
        <source>Tara Produto</source>
        <translation>Tara Producto</translation>
    </message>
    <message>
        <source>Total Família</source>
        <translation>Total Familia</translation>
    </message>
    <message>
        <source>Total Geral</source>
        <translation>Total General</translation>
    </message>
    <message>
        <source>Caixas</source>
        <translation>Cajas</translation>
    </message>
    <message>
        <source>Peças</source>
        <translation>Piezas</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Produção da Desossa</source>
        <translation>Producción del Deshuesado</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Peso (kg)</source>
        <translation>Peso (kg)</translation>
    </message>
    <message>
        <source>Rend. (%)</source>
        <translation>Rend. (%)</translation>
    </message>
    <message>
        <source>Part. (%)</source>
        <translation>Part. (%)</translation>
    </message>
    <message>
        <source>Peso Ant. (kg)</source>
        <translation>Peso Ant. (kg)</translation>
    </message>
    <message>
        <source>Rend. Ant. (%)</source>
        <translation>Rend. Ant. (%)</translation>
    </message>
    <message>
        <source>Part. Ant. (%)</source>
        <translation>Part. Ant. (%)</translation>
    </message>
    <message>
        <source>Var. (p.p.)</source>
        <translation>Var. (p.p.)</translation>
    </message>
    <message>
        <source>Rendimento por Corte</source>
        <translation>Rendimiento por Corte</translation>
    </message>
    <message>
        <source>Total da Família</source>
        <translation>Total de la Familia</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Entrada (kg)</source>
        <translation>Entrada (kg)</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Cant.</translation>
    </message>
    <message>
        <source>Produção (kg)</source>
        <translation>Producción (kg)</translation>
    </message>
    <message>
        <source>Reprocesso (kg)</source>
        <translation>Reproceso (kg)</translation>
    </message>
    <message>
        <source>Rendimento (%)</source>
        <translation>Rendimiento (%)</translation>
    </message>
    <message>
        <source>Diferença (kg)</source>
        <translation>Diferencia (kg)</translation>
    </message>
    <message>
        <source>Rendimento da Desossa</source>
        <translation>Rendimiento del Deshuesado</translation>
    </message>
    <message>
        <source>Reprocesso da Desossa</source>
        <translation>Reproceso del Deshuesado</translation>
    </message>
    <message>
        <source>Reimpressão da Desossa</source>
        <translation>Reimpresión del Deshuesado</translation>
    </message>
    <message>
        <source>%1 à %2</source>
        <translation>%1 a %2</translation>
    </message>
</context>
<context>
    <name>DeboningScreenLayout</name>
    <message>
        <source>Entrada</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>Caixas</source>
        <translation>Cajas</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Produção</source>
        <translation>Producción</translation>
    </message>
    <message>
        <source>Reprocesso</source>
        <translation>Reproceso</translation>
    </message>
    <message>
        <source>Reimpressão</source>
        <translation>Reimpresión</translation>
    </message>
    <message>
        <source>Ordens de Produção</source>
        <translation>Órdenes de Producción</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Linha de Produção</source>
        <translation>Línea de Producción</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Familia</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;Todas&gt;</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>Formato</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Analítico</source>
        <translation>Analítico</translation>
    </message>
    <message>
        <source>Sintético</source>
        <translation>Sintético</translation>
    </message>
    <message>
        <source>Local de Produção</source>
        <translation>Local de Producción</translation>
    </message>
    <message>
        <source>Detalhar Peso à Peso</source>
        <translation>Detallar pesaje por pesaje</translation>
    </message>
    <message>
        <source>Tara Pesagem</source>
        <translation>Tara Pesaje</translation>
    </message>
    <message>
        <source>Tara Produto</source>
        <translation>Tara Producto</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Média</source>
        <translation>Promedio</translation>
    </message>
    <message>
        <source>Gancheira</source>
        <translation>Gancho</translation>
    </message>
    <message>
        <source>Carretilha</source>
        <translation>Carretilla</translation>
    </message>
    <message>
        <source>Balancim</source>
        <translation>Balancín</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Peças</source>
        <translation>Piezas</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Número da Ordem de Produção:</source>
        <translation>Número de la Orden de Producción:</translation>
    </message>
    <message>
        <source>&lt;Nenhuma&gt;</source>
        <translation>&lt;Ninguna&gt;</translation>
    </message>
    <message>
        <source>Expedição</source>
        <translation>Expedición</translation>
    </message>
    <message>
        <source>Data Etiqueta/Produção</source>
        <translation>Fecha Etiqueta/Producción</translation>
    </message>
    <message>
        <source>Programada</source>
        <translation>Programada</translation>
    </message>
    <message>
        <source>Produzida</source>
        <translation>Producida</translation>
    </message>
    <message>
        <source>Saldo</source>
        <translation>Saldo</translation>
    </message>
    <message>
        <source>Expedido</source>
        <translation>Expedido</translation>
    </message>
    <message>
        <source>Ordem</source>
        <translation>Orden</translation>
    </message>
</context>
<context>
    <name>DeboningScreenRequest</name>
    <message>
        <source>Nenhum registro encontrado para os filtros informados: nada foi gravado.</source>
        <translation>Ningún registro encontrado para los filtros indicados: no se grabó nada.</translation>
    </message>
    <message>
        <source>%1 %2 não encontrado entre os que o usuário pode consultar.</source>
        <translation>%1 %2 no encontrado entre los que el usuario puede consultar.</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Linha de produção</source>
        <translation>Línea de producción</translation>
    </message>
    <message>
        <source>Família %1 não encontrada.</source>
        <translation>Familia %1 no encontrada.</translation>
    </message>
    <message>
        <source>A empresa não registra a produção por local: não use --site.</source>
        <translation>La empresa no registra la producción por local: no use --site.</translation>
    </message>
    <message>
        <source>Local de produção</source>
        <translation>Local de producción</translation>
    </message>
    <message>
        <source>Data inicial não pode ser maior que a final !</source>
        <translation>¡La fecha inicial no puede ser mayor que la final!</translation>
    </message>
</context>
<context>
    <name>GridExport</name>
    <message>
        <source>Pasta de trabalho XLSX (*.xlsx)</source>
        <translation>Libro de trabajo XLSX (*.xlsx)</translation>
    </message>
    <message>
        <source>Texto separado (*.csv)</source>
        <translation>Texto separado (*.csv)</translation>
    </message>
    <message>
        <source>Exportar para planilha</source>
        <translation>Exportar a hoja de cálculo</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Fila</translation>
    </message>
    <message>
        <source>Planilha</source>
        <translation>Hoja</translation>
    </message>
    <message>
        <source>Planilha gravada no arquivo:
%1</source>
        <translation>Hoja de cálculo grabada en el archivo:
%1</translation>
    </message>
    <message>
        <source>Linha %1 de %2</source>
        <translation>Fila %1 de %2</translation>
    </message>
    <message>
        <source>Gravando a linha %1 de %2</source>
        <translation>Grabando la fila %1 de %2</translation>
    </message>
    <message>
        <source>Compactando a planilha</source>
        <translation>Comprimiendo la hoja de cálculo</translation>
    </message>
</context>
<context>
    <name>Helpers</name>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;Todas&gt;</translation>
    </message>
    <message>
        <source>Tipo de dado inválido!</source>
        <translation>¡Tipo de dato inválido!</translation>
    </message>
</context>
<context>
    <name>LayoutProgress</name>
    <message>
        <source>Linha</source>
        <translation>Fila</translation>
    </message>
</context>
<context>
    <name>Library</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy diferente de la del ordenador local.</translation>
    </message>
</context>
<context>
    <name>OrderSearch</name>
    <message>
        <source>Marca desconhecida na pesquisa de ordens: %1</source>
        <translation>Marca desconocida en la búsqueda de órdenes: %1</translation>
    </message>
</context>
<context>
    <name>OutputFile</name>
    <message>
        <source>é uma pasta, não um arquivo</source>
        <translation>es una carpeta, no un archivo</translation>
    </message>
    <message>
        <source>não é um arquivo comum (é um dispositivo, um pipe ou um socket)</source>
        <translation>no es un archivo común (es un dispositivo, un pipe o un socket)</translation>
    </message>
    <message>
        <source>sem espaço em disco</source>
        <translation>sin espacio en disco</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2.</source>
        <translation>No fue posible grabar el archivo %1: %2.</translation>
    </message>
</context>
<context>
    <name>PrintRequest</name>
    <message>
        <source>Data inválida em --%1: &quot;%2&quot; (use dd/mm/aaaa).</source>
        <translation>Fecha inválida en --%1: &quot;%2&quot; (use dd/mm/aaaa).</translation>
    </message>
    <message>
        <source>Código inválido em --%1: &quot;%2&quot; (use um número inteiro, 0 para todos).</source>
        <translation>Código inválido en --%1: &quot;%2&quot; (use un número entero, 0 para todos).</translation>
    </message>
    <message>
        <source>Aba inválida em %1: &quot;%2&quot; (use %3).</source>
        <translation>Pestaña inválida en %1: &quot;%2&quot; (use %3).</translation>
    </message>
    <message>
        <source>Formato inválido em --format: &quot;%1&quot; (use A ou S).</source>
        <translation>Formato inválido en --format: &quot;%1&quot; (use A o S).</translation>
    </message>
    <message>
        <source>Opção de impressão desconhecida: &quot;%1&quot;.</source>
        <translation>Opción de impresión desconocida: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>O rendimento só se grava em PDF: use --yield com --pdf.</source>
        <translation>El rendimiento solo se graba en PDF: use --yield con --pdf.</translation>
    </message>
    <message>
        <source>Use %1 ou --yield, não os dois.</source>
        <translation>Use %1 o --yield, no los dos.</translation>
    </message>
    <message>
        <source>Informe a aba a %1 com %2 (%3).</source>
        <translation>Indique la pestaña a %1 con %2 (%3).</translation>
    </message>
    <message>
        <source>Informe um só arquivo: --pdf, --xlsx ou --csv.</source>
        <translation>Indique un solo archivo: --pdf, --xlsx o --csv.</translation>
    </message>
    <message>
        <source>Informe o arquivo PDF com --pdf.</source>
        <translation>Indique el archivo PDF con --pdf.</translation>
    </message>
    <message>
        <source>Informe o arquivo com --xlsx ou --csv.</source>
        <translation>Indique el archivo con --xlsx o --csv.</translation>
    </message>
    <message>
        <source>--detail só vale para a aba entrada no formato A (--format A).</source>
        <translation>--detail solo vale para la pestaña entrada en el formato A (--format A).</translation>
    </message>
</context>
<context>
    <name>ProgressWindow</name>
    <message>
        <source>Cancela</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>%1 %2 de %3</source>
        <translation>%1 %2 de %3</translation>
    </message>
</context>
<context>
    <name>ReportFindBar</name>
    <message>
        <source>&amp;Localizar:</source>
        <translation>&amp;Buscar:</translation>
    </message>
    <message>
        <source>nome, código ou valor</source>
        <translation>nombre, código o valor</translation>
    </message>
    <message>
        <source>Ocorrência anterior (Shift+F3)</source>
        <translation>Coincidencia anterior (Shift+F3)</translation>
    </message>
    <message>
        <source>Próxima ocorrência (F3)</source>
        <translation>Siguiente coincidencia (F3)</translation>
    </message>
    <message>
        <source>Fechar a busca (Esc)</source>
        <translation>Cerrar la búsqueda (Esc)</translation>
    </message>
    <message>
        <source>Nenhuma ocorrência</source>
        <translation>Ninguna coincidencia</translation>
    </message>
    <message>
        <source>Procurando…</source>
        <translation>Buscando…</translation>
    </message>
    <message>
        <source>%1 de %2%3</source>
        <translation>%1 de %2%3</translation>
    </message>
</context>
<context>
    <name>ReportPrinting</name>
    <message>
        <source>Não foi possível gravar o relatório no arquivo %1.</source>
        <translation>No fue posible grabar el informe en el archivo %1.</translation>
    </message>
    <message>
        <source>Relatorio.pdf</source>
        <translation>Informe.pdf</translation>
    </message>
    <message>
        <source>Nenhuma impressora está instalada. O relatório foi gravado no arquivo:
%1</source>
        <translation>No hay ninguna impresora instalada. El informe se grabó en el archivo:
%1</translation>
    </message>
    <message>
        <source>Não foi possível imprimir o relatório na impressora %1.</source>
        <translation>No fue posible imprimir el informe en la impresora %1.</translation>
    </message>
</context>
<context>
    <name>ReportViewer</name>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <source>Nenhuma página</source>
        <translation>Ninguna página</translation>
    </message>
    <message>
        <source>Montando as páginas</source>
        <translation>Montando las páginas</translation>
    </message>
    <message>
        <source>Imprimindo</source>
        <translation>Imprimiendo</translation>
    </message>
    <message>
        <source>Impressão cancelada</source>
        <translation>Impresión cancelada</translation>
    </message>
</context>
<context>
    <name>SearchDialog</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Localizar</translation>
    </message>
</context>
<context>
    <name>SearchFilter</name>
    <message>
        <source>Iniciado</source>
        <translation>Empieza</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Termina</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contiene</translation>
    </message>
</context>
<context>
    <name>TDataModule_Library</name>
    <message>
        <source>A senha do papel KORAX_USER (chave rolePassword da seção [database] de %1) contém caracteres não permitidos.</source>
        <translation>La contraseña del rol KORAX_USER (clave rolePassword de la sección [database] de %1) contiene caracteres no permitidos.</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Mostrar detalles del ítem seleccionado</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Imprimir los datos de la consulta</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Gráfico</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Mostrar el gráfico de la consulta</translation>
    </message>
</context>
<context>
    <name>TF_ConsultaEntradaProducaoDesossa</name>
    <message>
        <source>Consulta de Produção da Desossa</source>
        <translation>Consulta de Producción del Deshuesado</translation>
    </message>
    <message>
        <source>&amp;Rendimento</source>
        <translation>&amp;Rendimiento</translation>
    </message>
    <message>
        <source>Rendimento da desossa no período</source>
        <translation>Rendimiento del deshuesado en el período</translation>
    </message>
    <message>
        <source>Data inicial e/ou final inválida !</source>
        <translation>¡Fecha inicial y/o final inválida!</translation>
    </message>
    <message>
        <source>Data inicial não pode ser maior que a final !</source>
        <translation>¡La fecha inicial no puede ser mayor que la final!</translation>
    </message>
    <message>
        <source>Entrada</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>Producao</source>
        <translation>Produccion</translation>
    </message>
    <message>
        <source>Reprocesso</source>
        <translation>Reproceso</translation>
    </message>
    <message>
        <source>Reimpressao</source>
        <translation>Reimpresion</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;Todas&gt;</translation>
    </message>
    <message>
        <source>Preencha corretamente as datas!</source>
        <translation>¡Complete correctamente las fechas!</translation>
    </message>
    <message>
        <source>&lt;Nenhuma&gt;</source>
        <translation>&lt;Ninguna&gt;</translation>
    </message>
    <message>
        <source>Ordem_</source>
        <translation>Orden_</translation>
    </message>
    <message>
        <source>Usuário: </source>
        <translation>Usuario: </translation>
    </message>
    <message>
        <source>Linha de Produção: </source>
        <translation>Línea de Producción: </translation>
    </message>
    <message>
        <source>Família: </source>
        <translation>Familia: </translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Rendimento %</source>
        <translation>Rendimiento %</translation>
    </message>
    <message>
        <source>Período : </source>
        <translation>Período : </translation>
    </message>
    <message>
        <source>Período: </source>
        <translation>Período: </translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>****** Mensagem Exibida ******</source>
        <translation>****** Mensaje Mostrado ******</translation>
    </message>
    <message>
        <source>****** Mensagem Técnica ******</source>
        <translation>****** Mensaje Técnico ******</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un Título&gt;</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Modo de Búsqueda:</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Considera el contenido del campo para ejecutar la búsqueda</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Empieza por</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Considera el inicio del campo para ejecutar la búsqueda</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Termina en</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Considera el final del campo para ejecutar la búsqueda</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Coluna %1 fora do resultado da pesquisa.</source>
        <translation>Columna %1 fuera del resultado de la búsqueda.</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>¡Error en el filtro!</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <source>Ativos</source>
        <translation>Activos</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactivos</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>¡Indique una de las situaciones, &quot;Activo&quot; o &quot;Inactivo&quot;!</translation>
    </message>
    <message>
        <source>A pesquisa mostra no máximo %1 colunas.</source>
        <translation>La búsqueda muestra como máximo %1 columnas.</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Largura da Página</source>
        <translation>Ancho de la Página</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Página Entera</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Tamaño Normal</translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Vista Previa</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Paginación</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Última página</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Página</source>
        <translation>Página</translation>
    </message>
    <message>
        <source>Relatório gravado no arquivo %1</source>
        <translation>Informe grabado en el archivo %1</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Instrução SQL desconhecida: %1</source>
        <translation>Instrucción SQL desconocida: %1</translation>
    </message>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Inconsistencias</source>
        <translation>Inconsistencias</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Relación de Inconsistencias de Contabilización</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
    <message>
        <source>Emissão: %1</source>
        <translation>Emisión: %1</translation>
    </message>
    <message>
        <source>Pag.: %1</source>
        <translation>Pág.: %1</translation>
    </message>
    <message>
        <source> a </source>
        <translation> a </translation>
    </message>
</context>
<context>
    <name>TF_RendimentoDesossa</name>
    <message>
        <source>Rendimento da Desossa</source>
        <translation>Rendimiento del Deshuesado</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprimir o rendimento do período</source>
        <translation>Imprimir el rendimiento del período</translation>
    </message>
    <message>
        <source>&amp;Dias</source>
        <translation>&amp;Días</translation>
    </message>
    <message>
        <source>Uma linha por dia na grade, em vez de uma por semana ou por mês</source>
        <translation>Una fila por día en la tabla, en lugar de una por semana o por mes</translation>
    </message>
    <message>
        <source>Empresa: %1    Linha de Produção: %2    Local de Produção: %3    Período: %4</source>
        <translation>Empresa: %1    Línea de Producción: %2    Local de Producción: %3    Período: %4</translation>
    </message>
    <message>
        <source>O filtro de família não se aplica: a entrada e a produção classificam as famílias de formas diferentes.</source>
        <translation>El filtro de familia no se aplica: la entrada y la producción clasifican las familias de formas diferentes.</translation>
    </message>
    <message>
        <source>Entrada e Produção</source>
        <translation>Entrada y Producción</translation>
    </message>
    <message>
        <source>Passe o mouse sobre um dia do gráfico para ver os seus números.</source>
        <translation>Pase el ratón sobre un día del gráfico para ver sus cifras.</translation>
    </message>
    <message>
        <source>Entrada</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>Produção</source>
        <translation>Producción</translation>
    </message>
    <message>
        <source>Reprocesso</source>
        <translation>Reproceso</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Até</source>
        <translation>Hasta</translation>
    </message>
    <message>
        <source>Peso (kg)</source>
        <translation>Peso (kg)</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Caixas</source>
        <translation>Cajas</translation>
    </message>
    <message>
        <source>Rendimento (%)</source>
        <translation>Rendimiento (%)</translation>
    </message>
    <message>
        <source>Diferença (kg)</source>
        <translation>Diferencia (kg)</translation>
    </message>
    <message>
        <source>Rendimento por Corte</source>
        <translation>Rendimiento por Corte</translation>
    </message>
    <message>
        <source>Período anterior: </source>
        <translation>Período anterior: </translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>Período Anterior</source>
        <translation>Período Anterior</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Familia</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Participação (%)</source>
        <translation>Participación (%)</translation>
    </message>
    <message>
        <source>Variação (p.p.)</source>
        <translation>Variación (p.p.)</translation>
    </message>
    <message>
        <source>Rendimento</source>
        <translation>Rendimiento</translation>
    </message>
    <message>
        <source>Empresa: </source>
        <translation>Empresa: </translation>
    </message>
    <message>
        <source>Período: </source>
        <translation>Período: </translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <translation>%1 a %2</translation>
    </message>
    <message>
        <source>RendimentoCorte</source>
        <translation>RendimientoCorte</translation>
    </message>
    <message>
        <source>Usuário: </source>
        <translation>Usuario: </translation>
    </message>
    <message>
        <source>Linha de Produção: %1    Local de Produção: %2</source>
        <translation>Línea de Producción: %1    Local de Producción: %2</translation>
    </message>
    <message>
        <source>Família: não se aplica</source>
        <translation>Familia: no se aplica</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
</context>
<context>
    <name>XlsxWriter</name>
    <message>
        <source>Planilha</source>
        <translation>Hoja</translation>
    </message>
</context>
<context>
    <name>YieldChart</name>
    <message>
        <source>Entrada (kg)</source>
        <translation>Entrada (kg)</translation>
    </message>
    <message>
        <source>Produção (kg)</source>
        <translation>Producción (kg)</translation>
    </message>
    <message>
        <source>Rendimento (%)</source>
        <translation>Rendimiento (%)</translation>
    </message>
    <message>
        <source>Rendimento da semana (%)</source>
        <translation>Rendimiento de la semana (%)</translation>
    </message>
    <message>
        <source>Rendimento do mês (%)</source>
        <translation>Rendimiento del mes (%)</translation>
    </message>
    <message>
        <source>Rendimento do dia (%)</source>
        <translation>Rendimiento del día (%)</translation>
    </message>
    <message>
        <source>Rendimento do período: %1%</source>
        <translation>Rendimiento del período: %1%</translation>
    </message>
    <message>
        <source>Rendimento do período: sem entrada</source>
        <translation>Rendimiento del período: sin entrada</translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <translation>%1 a %2</translation>
    </message>
    <message>
        <source>Entrada: %1 kg (%2)</source>
        <translation>Entrada: %1 kg (%2)</translation>
    </message>
    <message>
        <source>Produção: %1 kg (%2 caixas)</source>
        <translation>Producción: %1 kg (%2 cajas)</translation>
    </message>
    <message>
        <source>Reprocesso: %1 kg (%2)</source>
        <translation>Reproceso: %1 kg (%2)</translation>
    </message>
    <message>
        <source>Rendimento: %1</source>
        <translation>Rendimiento: %1</translation>
    </message>
    <message>
        <source>sem entrada</source>
        <translation>sin entrada</translation>
    </message>
    <message>
        <source>Diferença: %1 kg</source>
        <translation>Diferencia: %1 kg</translation>
    </message>
    <message>
        <source>Rendimento fora de 40% a 100%: verifique as pesagens</source>
        <translation>Rendimiento fuera de 40% a 100%: verifique los pesajes</translation>
    </message>
    <message>
        <source>Dia fora de 40% a 100% ou sem entrada</source>
        <translation>Día fuera de 40% a 100% o sin entrada</translation>
    </message>
    <message>
        <source>Produção sem entrada: verifique as pesagens</source>
        <translation>Producción sin entrada: verifique los pesajes</translation>
    </message>
    <message>
        <source>Dias fora de 40% a 100% ou sem entrada: %1</source>
        <translation>Días fuera de 40% a 100% o sin entrada: %1</translation>
    </message>
</context>
</TS>
