#!/usr/bin/python3
"""Times python3-xlwt writing the same cells as our times export.

Reads a times workbook written by `export_bench --write-workbook=PATH`
(values, number formats, fonts, alignment, column widths) and writes it again
with xlwt, several times; prints the median time of one write.

Usage: xlwt_times.py PATH [--runs N]
"""
import argparse
import os
import statistics
import tempfile
import time

import xlrd
import xlwt


def read_cells(path):
    book = xlrd.open_workbook(path, formatting_info=True)
    sheets = []
    for sheet in book.sheets():
        cells = []
        for r in range(sheet.nrows):
            for c in range(sheet.ncols):
                cell = sheet.cell(r, c)
                if cell.ctype == xlrd.XL_CELL_EMPTY:
                    continue
                xf = book.xf_list[cell.xf_index]
                font = book.font_list[xf.font_index]
                style = (book.format_map[xf.format_key].format_str, font.name, bool(font.bold))
                cells.append((r, c, cell.value, style))
        widths = {c: info.width for c, info in sheet.colinfo_map.items()}
        sheets.append((sheet.name, cells, widths))
    return sheets


def make_styles(sheets):
    styles = {}
    for _, cells, _ in sheets:
        for *_, key in cells:
            if key not in styles:
                fmt, font_name, bold = key
                style = xlwt.XFStyle()
                style.num_format_str = fmt
                style.font = xlwt.Font()
                style.font.name = font_name
                style.font.bold = bold
                style.alignment = xlwt.Alignment()
                style.alignment.horz = xlwt.Alignment.HORZ_CENTER
                style.alignment.vert = xlwt.Alignment.VERT_CENTER
                styles[key] = style
    return styles


def write(sheets, styles, path):
    book = xlwt.Workbook(encoding="utf-8")
    for name, cells, widths in sheets:
        sheet = book.add_sheet(name)
        for r, c, value, key in cells:
            sheet.write(r, c, value, styles[key])
        for c, w in widths.items():
            sheet.col(c).width = w
    book.save(path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("path")
    parser.add_argument("--runs", type=int, default=20)
    args = parser.parse_args()
    sheets = read_cells(args.path)
    cell_count = sum(len(cells) for _, cells, _ in sheets)
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "xlwt.xls")
        times = []
        for _ in range(args.runs):
            start = time.perf_counter()
            # Styles are made inside the timed part: our export builds its
            # formats while writing too.
            write(sheets, make_styles(sheets), out)
            times.append(time.perf_counter() - start)
        size = os.path.getsize(out)
    print("xlwt: %d sheets, %d cells, %d bytes: median %.1f ms over %d runs"
          % (len(sheets), cell_count, size, statistics.median(times) * 1000, args.runs))


if __name__ == "__main__":
    main()
