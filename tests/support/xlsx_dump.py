#!/usr/bin/python3
"""Prints what a spreadsheet program reads from an XLSX file's first sheet, as JSON: each
cell's value, kind, number format, formula and cached result; merged ranges; row outline
levels, hidden and collapsed rows; column widths; the frozen pane."""
import datetime
import json
import sys

import openpyxl


def plain(value):
    if isinstance(value, datetime.datetime):
        return value.isoformat()
    return value


def main(path):
    formulas = openpyxl.load_workbook(path).worksheets[0]
    cached = openpyxl.load_workbook(path, data_only=True).worksheets[0]
    cells = {}
    for row in formulas.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            result = cached[cell.coordinate].value
            cells[cell.coordinate] = {
                "value": plain(result),
                "formula": cell.value if cell.data_type == "f" else None,
                "type": "date" if cell.is_date else cached[cell.coordinate].data_type,
                "format": cell.number_format,
                "bold": bool(cell.font and cell.font.b),
            }
    rows = {}
    for index, dimension in formulas.row_dimensions.items():
        rows[str(index)] = {
            "level": dimension.outline_level or 0,
            "hidden": bool(dimension.hidden),
            "collapsed": bool(dimension.collapsed),
        }
    widths = {letter: dimension.width for letter, dimension in formulas.column_dimensions.items()}
    print(json.dumps({
        "title": formulas.title,
        "cells": cells,
        "merged": sorted(str(r) for r in formulas.merged_cells.ranges),
        "rows": rows,
        "widths": widths,
        "freeze": formulas.freeze_panes,
        "maxRow": formulas.max_row,
        "maxColumn": formulas.max_column,
    }))


if __name__ == "__main__":
    main(sys.argv[1])
