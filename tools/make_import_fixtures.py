#!/usr/bin/env python3
"""Writes the sample plate-reader exports that the import tests read.

Every sample is made up here, in the generic shapes plate readers and
spreadsheets write: text in several encodings, line ends and separators, and
.xlsx workbooks, and in the structure of each dialect reader software writes
(interleaved reads, one line per read, reads side by side). The real exports
under tests/data/import/real/ are copied there by hand, with their licence;
this script only adds them to the fuzz seeds. Each sample that holds a plate gets NAME.expected.txt: the
grid the detector must return as its default block, as TAB-separated lines
with the program's decimal point. Run it from anywhere; it rewrites
tests/data/import/, the three samples in examples/ and the fuzz seeds.

    python3 tools/make_import_fixtures.py
"""

import io
import pathlib
import random
import shutil
import zipfile
from datetime import date
from xml.sax.saxutils import escape

ROOT = pathlib.Path(__file__).resolve().parent.parent
DATA = ROOT / "tests" / "data" / "import"
EXAMPLES = ROOT / "examples"
CORPUS = ROOT / "fuzz" / "corpus-import"
ROWS = "ABCDEFGH"


def plate(seed, low, high, cols=12):
    rnd = random.Random(seed)
    return [[f"{rnd.uniform(low, high):.3f}" for _ in range(cols)] for _ in range(8)]


P450 = plate(450, 0.040, 2.900)
P630 = plate(630, 0.035, 0.062)


def difference(main, ref, ref_nm):
    """450 minus reference, as the detector writes it."""
    out = []
    for mrow, rrow in zip(main, ref):
        row = []
        for m, r in zip(mrow, rrow):
            if m in ("over", "N/S") or not is_number(m):
                row.append(m)
            elif not is_number(r):
                row.append(f"{r} ({ref_nm} nm)")
            else:
                decimals = max(len(m.split(".")[1]) if "." in m else 0, len(r.split(".")[1]) if "." in r else 0)
                text = f"{float(m) - float(r):.{decimals}f}"
                if float(text) == 0:
                    text = text.lstrip("-")
                row.append(text)
        out.append(row)
    return out


def is_number(text):
    try:
        float(text)
        return True
    except ValueError:
        return False


def copy(grid):
    return [list(row) for row in grid]


def write(name, data):
    (DATA / name).write_bytes(data)


def expect(name, grid):
    text = "\n".join("\t".join(row) for row in grid) + "\n"
    (DATA / (name + ".expected.txt")).write_text(text, encoding="utf-8")


def lines(rows, sep):
    return [sep.join(row) for row in rows]


# ---------------------------------------------------------------------------
# Text exports


def bare_tab():
    """What users paste today: 8 TAB lines, CR LF, an empty last column in
    two rows (the trailing TAB), an over-range word."""
    rows = copy(P450)
    rows[1][9] = "OVER"
    rows[6][11] = ""
    rows[7][11] = ""
    write("bare-tab.txt", ("\r\n".join(lines(rows, "\t")) + "\r\n").encode("utf-8"))
    want = copy(rows)
    want[1][9] = "OVER"
    want[6][11] = "N/S"
    want[7][11] = "N/S"
    expect("bare-tab.txt", want)


def german_semicolon():
    """A German Windows export: Windows-1252, semicolons, decimal commas, a
    separator after the last field, Excel's empty row of separators."""
    rows = [[v.replace(".", ",") for v in row] for row in P450]
    rows[3][4] = "Überlauf"
    rows[5][0] = "Masked"
    head = [
        "Messprotokoll",
        "Datum;05.03.2024",
        "Uhrzeit;10:12:33",
        "Messgerät;Lesegerät 3",
        "Seriennummer;SN 4711",
        "Wellenlänge;450 nm",
        ";" * 12,
    ]
    body = [";".join(row) + ";" for row in rows]
    write("german-semicolon.csv", ("\r\n".join(head + body) + "\r\n").encode("cp1252"))
    want = copy(P450)
    want[3][4] = "over"
    want[5][0] = "N/S"
    expect("german-semicolon.csv", want)


def labelled_utf16le():
    """UTF-16 LE with a byte-order mark; a labelled grid with an empty corner
    and the readers' over-range and missing markers."""
    rows = copy(P450)
    marks = {(0, 3): "OVRFLW", (1, 1): "*****", (2, 2): "Range?", (3, 7): "?????", (4, 4): "Masked",
             (5, 5): "MISSED", (6, 6): "n.d.", (7, 0): "Overflow"}
    for (r, c), text in marks.items():
        rows[r][c] = text
    head = ["Plate:\tPlate 1", "Date:\t2024-03-05 09:41", "Wavelength:\t450", ""]
    grid = ["\t" + "\t".join(str(c) for c in range(1, 13))]
    grid += [ROWS[r] + "\t" + "\t".join(rows[r]) for r in range(8)]
    text = "\r\n".join(head + grid) + "\r\n"
    write("labelled-utf16le.txt", b"\xff\xfe" + text.encode("utf-16-le"))
    want = copy(rows)
    for (r, c), text in marks.items():
        want[r][c] = {"Masked": "N/S", "MISSED": "N/S", "n.d.": "n.d."}.get(text, "over")
    expect("labelled-utf16le.txt", want)


def two_wavelengths_rows():
    main = copy(P450)
    ref = copy(P630)
    main[2][5] = "OVER"
    ref[4][3] = "Masked"
    return main, ref


def two_wavelengths():
    """A comma-separated export with a 450 nm and a 630 nm read, quoted
    numbers and Excel's ="..." form, LF line ends."""
    main, ref = two_wavelengths_rows()

    def grid(rows):
        out = ["Row," + ",".join(str(c) for c in range(1, 13))]
        for r in range(8):
            cells = []
            for c, v in enumerate(rows[r]):
                cells.append(f'"{v}"' if c % 3 == 0 else (f'="{v}"' if c % 3 == 1 else v))
            out.append(ROWS[r] + "," + ",".join(cells))
        return out

    text = "\n".join(
        ["Reader,Model 7 Absorbance Reader", "Serial,SN-0042", "Date,03/25/2024", "Time,14:02:11", "Plate,1", "",
         "Absorbance 450 nm"] + grid(main) + ["", "Absorbance 630 nm"] + grid(ref)) + "\n"
    write("two-wavelengths.csv", text.encode("utf-8"))
    m = copy(main)
    r = copy(ref)
    r[4][3] = "N/S"
    expect("two-wavelengths.csv", difference(m, r, 630))


def corrected_delta():
    """Three reads, the third the reader's own difference; old Mac line ends
    (CR only), fields lined up with blanks."""
    delta = difference(P450, P630, 630)

    def grid(rows):
        out = ["   " + "".join(f"{c:>7}" for c in range(1, 13))]
        out += [ROWS[r] + "  " + "".join(f"{v:>7}" for v in rows[r]) for r in range(8)]
        return out

    text = "\r".join(["Measurement 2024-03-05", "", "Read 1: 450nm"] + grid(P450) + ["", "Read 2: 630nm"] +
                     grid(P630) + ["", "Delta 450nm-630nm"] + grid(delta)) + "\r"
    write("corrected-delta.txt", text.encode("utf-8"))
    expect("corrected-delta.txt", delta)


def well_list():
    """One well a line, column by column, with a header line naming a sample
    column and two reads; UTF-8 with a byte-order mark, decimal commas."""
    out = ["Plate ID;P-0815", "Datum;05.03.2024", "Well;Sample;450 nm;630 nm"]
    for c in range(12):
        for r in range(8):
            if (r, c) == (7, 11):
                continue  # H12 not read
            out.append(f"{ROWS[r]}{c + 1};S{c * 8 + r + 1};{P450[r][c].replace('.', ',')};"
                       f"{P630[r][c].replace('.', ',')}")
    write("well-list.csv", b"\xef\xbb\xbf" + ("\r\n".join(out) + "\r\n").encode("utf-8"))
    m = copy(P450)
    r = copy(P630)
    m[7][11] = "N/S"
    r[7][11] = "N/S"
    expect("well-list.csv", difference(m, r, 630))


def narrow_mixed_endings():
    """A 10-column plate, blank lines around it, CR LF, LF and CR mixed, blanks
    and no-break spaces around the values."""
    rows = [row[:10] for row in P450]
    text_rows = []
    for r, row in enumerate(rows):
        cells = [(" " + v + "\u00a0") if (r + c) % 4 == 0 else v for c, v in enumerate(row)]
        text_rows.append("\t".join(cells))
    ends = ["\r\n", "\n", "\r", "\r\n", "\n", "\r", "\n", "\r\n"]
    text = "\n\r\n" + "".join(line + end for line, end in zip(text_rows, ends)) + "\n\n"
    write("narrow-mixed-endings.txt", text.encode("utf-8"))
    expect("narrow-mixed-endings.txt", rows)


def excel_utf16_nobom():
    """Excel's text export in UTF-16 LE without a byte-order mark: commas,
    quoted decimal commas, ="..." fields and a comma after every row."""
    out = []
    for r in range(8):
        cells = []
        for c, v in enumerate(P450[r]):
            if c % 2 == 0:
                cells.append('"' + v.replace(".", ",") + '"')
            else:
                cells.append(f'="{v}"')
        out.append(",".join(cells) + ",")
    write("excel-utf16-nobom.csv", ("\r\n".join(out) + "\r\n").encode("utf-16-le"))
    expect("excel-utf16-nobom.csv", P450)


def utf16be_header():
    """UTF-16 BE with a byte-order mark; a header of two-digit column numbers
    without a corner cell over rows without labels."""
    out = ["\t".join(f"{c:02d}" for c in range(1, 13))] + lines(P630, "\t")
    write("utf16be-header.txt", b"\xfe\xff" + ("\n".join(out) + "\n").encode("utf-16-be"))
    expect("utf16be-header.txt", P630)


def two_plates():
    """Two plates read at one wavelength, a layout grid of sample names
    before them (not a plate), "<>" corners."""
    second = plate(2, 0.040, 2.900)
    header = "<>\t" + "\t".join(str(c) for c in range(1, 13))

    def grid(rows):
        return [header] + [ROWS[r] + "\t" + "\t".join(rows[r]) for r in range(8)]

    layout = [[f"S{c * 8 + r + 1}" for c in range(12)] for r in range(8)]
    text = "\n".join(["Barcode\tBC-2024-0311", "Date\t25/03/2024", "Reader\tModel 7", "Serial number\t998877", "",
                      "Layout"] + grid(layout) + ["", "Plate 1"] + grid(P450) + ["", "Plate 2"] + grid(second)) + "\n"
    write("two-plates.txt", text.encode("utf-8"))
    expect("two-plates.txt", P450)


# ---------------------------------------------------------------------------
# The dialects of real reader software, made up in their structure

P450B = plate(4502, 0.040, 2.900)
P630B = plate(6302, 0.035, 0.062)
HEAD_LINES = ["", "Software Version\t1.0", "", "Plate Number\tPlate 1", "Date\t2024-03-05", "Time\t10:12:33",
              "Reader Type:\tModel 7", "Reader Serial Number:\tSN-0042", "Reading Type\tReader", "",
              "Procedure Details", "", "Plate Type\t96 WELL PLATE", "Read\tAbsorbance Endpoint", "\tFull Plate",
              "\tWavelengths:  450, 630", ""]


def interleaved():
    """Two reads interleaved in one grid: each row letter, then one line per
    read with the read's name after column 12; rows B and E give the 630 nm
    line first."""
    main = copy(P450)
    main[2][7] = "OVRFLW"
    ref = copy(P630)
    ref[5][10] = "?????"
    out = HEAD_LINES + ["Results", "\t" + "\t".join(str(c) for c in range(1, 13))]
    for r in range(8):
        reads = [(main[r], "450"), (ref[r], "630")]
        if ROWS[r] in "BE":
            reads.reverse()
        for k, (values, name) in enumerate(reads):
            out.append((ROWS[r] if k == 0 else "") + "\t" + "\t".join(values) + "\t" + name)
    write("interleaved-450-630.txt", ("\r\n".join(out) + "\r\n").encode("utf-8"))
    m = copy(main)
    m[2][7] = "over"
    r = copy(ref)
    r[5][10] = "over"
    expect("interleaved-450-630.txt", difference(m, r, 630))


def section_line(name, wavelengths):
    return ("Plate:\t" + name + "\t1.3\tTimeFormat\tEndpoint\tAbsorbance\tRaw\tFALSE\t1\t\t\t\t\t\t" +
            str(len(wavelengths)) + "\t" + " ".join(wavelengths) + " \t1\t12\t96\t1\t8\t\t")


def one_line_per_read():
    """A plate's section, UTF-16: a header naming the wells A1 ... H12 after a
    temperature column, one line per wavelength, then the reduced read under
    a header of its own."""
    wells = [f"{ROWS[r]}{c + 1}" for r in range(8) for c in range(12)]

    def line(grid):
        return [grid[r][c] for r in range(8) for c in range(12)]

    reduced = difference(P450, P630, 630)
    out = ["##BLOCKS= 1", section_line("Plate1", ["450", "630"]),
           "\tTemperature(\u00b0C)\t" + "\t".join(wells) + "\t",
           "\t25.1\t" + "\t".join(line(P450)) + "\t",
           "\t\t" + "\t".join(line(P630)) + "\t",
           "",
           "\t\t" + "\t".join(wells) + "\t",
           "\t\t" + "\t".join(line(reduced)) + "\t",
           "~End",
           "Original Filename: run 0305; Date Last Saved: 3/5/2024 10:12:33 AM"]
    write("line-per-read-450-630.txt", b"\xff\xfe" + ("\r\n".join(out) + "\r\n").encode("utf-16-le"))
    expect("line-per-read-450-630.txt", reduced)


def one_line_per_read_named():
    """One line per read without a section: the read's wavelength in the
    first column, semicolons and decimal commas."""
    wells = [f"{ROWS[r]}{c + 1}" for r in range(8) for c in range(12)]

    def line(grid):
        return [grid[r][c].replace(".", ",") for r in range(8) for c in range(12)]

    out = ["Messprotokoll", "Datum;05.03.2024", "Wellenl\u00e4nge;" + ";".join(wells),
           "450;" + ";".join(line(P450)), "630;" + ";".join(line(P630))]
    write("line-per-read-named.csv", ("\r\n".join(out) + "\r\n").encode("cp1252"))
    expect("line-per-read-named.csv", difference(P450, P630, 630))


def side_by_side():
    """One grid, 12 columns at 450 nm and then 12 at 630 nm, under a line
    naming each wavelength."""
    out = ["Reader,Model 7", "Date,2024-03-05", "Plate,4",
           "," + "450 nm" + "," * 13 + "630 nm",
           "," + ",".join(str(c) for c in range(1, 13)) + ",," + ",".join(str(c) for c in range(1, 13))]
    for r in range(8):
        out.append(ROWS[r] + "," + ",".join(P450[r]) + ",," + ",".join(P630[r]))
    write("side-by-side-450-630.csv", ("\n".join(out) + "\n").encode("utf-8"))
    expect("side-by-side-450-630.csv", difference(P450, P630, 630))


def two_plates_reference_first():
    """Two plates, each read at 630 nm before 450 nm, the plates not named:
    each plate's reference is its own."""
    def grid(rows):
        return ["\t" + "\t".join(str(c) for c in range(1, 13))] + [ROWS[r] + "\t" + "\t".join(rows[r])
                                                                   for r in range(8)]

    out = ["Barcode\tBC-0311", "Date\t2024-03-05", "", "630 nm"] + grid(P630) + ["", "450 nm"] + grid(P450) + \
          ["", "630 nm"] + grid(P630B) + ["", "450 nm"] + grid(P450B)
    write("two-plates-reference-first.txt", ("\n".join(out) + "\n").encode("utf-8"))
    expect("two-plates-reference-first.txt", difference(P450, P630, 630))


def dual_wavelength_header():
    """A header line naming both wavelengths, and a read labelled as not
    corrected: neither makes a read corrected, so the difference is made."""
    def grid(rows):
        return ["\t" + "\t".join(str(c) for c in range(1, 13))] + [ROWS[r] + "\t" + "\t".join(rows[r])
                                                                   for r in range(8)]

    out = ["Plate: 3", "Wavelength: 450/630 nm", "", "450 nm (no correction)"] + grid(P450) + \
          ["", "630 nm"] + grid(P630)
    write("dual-wavelength-header.txt", ("\n".join(out) + "\n").encode("utf-8"))
    expect("dual-wavelength-header.txt", difference(P450, P630, 630))


def numbered_rows():
    """Rows numbered 01 to 08 in front of the values: labels, not wells."""
    out = [f"{r + 1:02d}\t" + "\t".join(P450[r]) for r in range(8)]
    write("numbered-rows.txt", ("\r\n".join(out) + "\r\n").encode("utf-8"))
    expect("numbered-rows.txt", P450)


# ---------------------------------------------------------------------------
# Refused exports


def refused():
    seven = "Date\t2024-03-05\n\n" + "\n".join(lines(P450[:7], "\t")) + "\n"
    write("seven-rows.txt", seven.encode("utf-8"))
    labelled = ["," + ",".join(str(c) for c in range(1, 13))]
    labelled += [ROWS[r] + "," + ",".join(P450[r]) for r in range(7)]
    write("labelled-seven.csv", ("\r\n".join(labelled) + "\r\n").encode("utf-8"))
    rnd = random.Random(99)
    write("binary.bin", b"\x89PNG\r\n\x1a\n" + bytes(rnd.randrange(256) for _ in range(2000)))
    write("empty.txt", b"")
    control = copy(P450)
    control[2][3] = "0.1\x0123"
    write("control-char.txt", ("\n".join(lines(control, "\t")) + "\n").encode("utf-8"))
    wide = ["\t" + "\t".join(str(c) for c in range(1, 25))]
    wide += ["ABCDEFGHIJKLMNOP"[r] + "\t" + "\t".join(P450[r % 8] * 2) for r in range(16)]
    write("plate-384.txt", ("\n".join(wide) + "\n").encode("utf-8"))
    ragged = lines(P450, "\t")
    ragged[4] = "\t".join(P450[4][:11])
    write("ragged-rows.txt", ("\n".join(ragged) + "\n").encode("utf-8"))
    # A plate turned on its side: 12 lines of 8 values.
    transposed = [[P450[r][c] for r in range(8)] for c in range(12)]
    write("transposed.txt", ("\r\n".join(lines(transposed, "\t")) + "\r\n").encode("utf-8"))
    # Concentrations the reader software computed, not readings.
    conc = ["Date\t2024-03-05", "Concentration (IU/mL)", "\t" + "\t".join(str(c) for c in range(1, 13))]
    conc += [ROWS[r] + "\t" + "\t".join(f"{float(v) * 3.1:.2f}" for v in P450[r]) for r in range(8)]
    write("concentrations.txt", ("\n".join(conc) + "\n").encode("utf-8"))
    # Counts far above any optical density, nothing saying what was read.
    rnd = random.Random(7)
    counts = ["Plate 1", "\t" + "\t".join(str(c) for c in range(1, 13))]
    counts += [ROWS[r] + "\t" + "\t".join(str(rnd.randrange(1200, 990000)) for _ in range(12)) for r in range(8)]
    write("counts.txt", ("\n".join(counts) + "\n").encode("utf-8"))
    kinetic_export()
    spectrum_export()


def kinetic_export():
    """A kinetic read: one line per well and cycle, then a grid of the fits
    (slopes, NoFit) with decimal commas at its end."""
    rnd = random.Random(11)
    out = ["Application: Kinetic absorbance", "Date: 05.03.2024", "Read mode;Absorbance 450 nm",
           "Cycles;5;Interval [s];60", "",
           "Well;" + ";".join(f"Cycle {k}" for k in range(1, 6))]
    for r in range(8):
        for c in range(12):
            base = float(P450[r][c])
            out.append(f"{ROWS[r]}{c + 1};" + ";".join(f"{base + 0.01 * k:.3f}".replace(".", ",") for k in range(5)))
    out += ["", "Fit results (mOD/min)", ";;" + ";".join(str(c) for c in range(1, 13))]
    for r in range(8):
        cells = ["NoFit" if (r + c) % 7 == 0 else f"{rnd.uniform(0.1, 9.9):.4f}".replace(".", ",") for c in range(12)]
        out.append(("Slope" if r == 0 else "") + ";" + ROWS[r] + ";" + ";".join(cells))
    write("kinetic.csv", ("\r\n".join(out) + "\r\n").encode("cp1252"))


def spectrum_export():
    """A spectral scan: one line per wavelength under a header naming the
    wells, and the reader's grid of the wavelength of the maximum."""
    wells = [f"{ROWS[r]}{c + 1}" for r in range(8) for c in range(12)]
    rnd = random.Random(12)
    out = ["Absorbance spectrum 400-700 nm, step 50 nm", "Date\t2024-03-05", "Wavelength\t" + "\t".join(wells)]
    for nm in range(400, 701, 50):
        out.append(f"{nm}\t" + "\t".join(f"{rnd.uniform(0.04, 2.9):.3f}" for _ in wells))
    out += ["", "Wavelength of the maximum", "\t" + "\t".join(str(c) for c in range(1, 13))]
    out += [ROWS[r] + "\t" + "\t".join(str(rnd.choice([450, 500, 550])) for _ in range(12)) for r in range(8)]
    write("spectrum.txt", ("\n".join(out) + "\n").encode("utf-8"))


# ---------------------------------------------------------------------------
# Workbooks


CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
{overrides}</Types>"""

ROOT_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>"""


def put(archive, name, data):
    """A part with a fixed date, so that the samples come out the same each run."""
    info = zipfile.ZipInfo(name, date_time=(2024, 3, 5, 12, 0, 0))
    info.compress_type = zipfile.ZIP_DEFLATED
    archive.writestr(info, data)


def column_name(index):
    name = ""
    index += 1
    while index:
        index, rest = divmod(index - 1, 26)
        name = chr(ord("A") + rest) + name
    return name


class Workbook:
    """Cells are (row, column, kind, value): kind "n" a number as written in
    the file, "s" a shared string, "i" an inline string."""

    def __init__(self):
        self.sheets = []
        self.strings = []

    def shared(self, text):
        if text not in self.strings:
            self.strings.append(text)
        return self.strings.index(text)

    def add(self, name, cells):
        self.sheets.append((name, cells))

    def sheet_xml(self, cells):
        rows = {}
        for r, c, kind, value in cells:
            rows.setdefault(r, []).append((c, kind, value))
        out = ['<?xml version="1.0" encoding="UTF-8" standalone="yes"?>',
               '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>']
        for r in sorted(rows):
            out.append(f'<row r="{r}">')
            for c, kind, value in sorted(rows[r]):
                ref = f"{column_name(c)}{r}"
                if kind == "n":
                    out.append(f'<c r="{ref}"><v>{value}</v></c>')
                elif kind == "s":
                    out.append(f'<c r="{ref}" t="s"><v>{self.shared(value)}</v></c>')
                else:
                    out.append(f'<c r="{ref}" t="inlineStr"><is><t>{escape(value)}</t></is></c>')
            out.append("</row>")
        out.append("</sheetData></worksheet>")
        return "".join(out)

    def bytes(self):
        sheets = [(name, self.sheet_xml(cells)) for name, cells in self.sheets]
        buffer = io.BytesIO()
        with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as z:
            overrides = "".join(
                f'<Override PartName="/xl/worksheets/sheet{i + 1}.xml" '
                'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>\n'
                for i in range(len(sheets)))
            put(z, "[Content_Types].xml", CONTENT_TYPES.format(overrides=overrides))
            put(z, "_rels/.rels", ROOT_RELS)
            workbook = ['<?xml version="1.0" encoding="UTF-8" standalone="yes"?>',
                        '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
                        'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>']
            rels = ['<?xml version="1.0" encoding="UTF-8" standalone="yes"?>',
                    '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">']
            for i, (name, _) in enumerate(sheets):
                workbook.append(f'<sheet name="{escape(name)}" sheetId="{i + 1}" r:id="rId{i + 1}"/>')
                rels.append(f'<Relationship Id="rId{i + 1}" '
                            'Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" '
                            f'Target="worksheets/sheet{i + 1}.xml"/>')
            workbook.append("</sheets></workbook>")
            rels.append("</Relationships>")
            put(z, "xl/workbook.xml", "".join(workbook))
            put(z, "xl/_rels/workbook.xml.rels", "".join(rels))
            for i, (_, xml) in enumerate(sheets):
                put(z, f"xl/worksheets/sheet{i + 1}.xml", xml)
            sst = ['<?xml version="1.0" encoding="UTF-8" standalone="yes"?>',
                   f'<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="{len(self.strings)}" '
                   f'uniqueCount="{len(self.strings)}">']
            for text in self.strings:
                sst.append(f"<si><t>{escape(text)}</t></si>")
            sst.append("</sst>")
            put(z, "xl/sharedStrings.xml", "".join(sst))
        return buffer.getvalue()


def shortest(grid):
    """A workbook keeps numbers, not their digits: 0.100 comes back as 0.1."""
    return [[f"{float(v):.15g}" if is_number(v) else v for v in row] for row in grid]


def binary_double(text):
    """How a workbook may store a number: the double's 17 significant digits."""
    return f"{float(text):.16E}"


def labelled_cells(rows, top):
    cells = [(top, 0, "s", "Row")] + [(top, c + 1, "n", str(c + 1)) for c in range(12)]
    for r in range(8):
        cells.append((top + 1 + r, 0, "s", ROWS[r]))
        for c, v in enumerate(rows[r]):
            if v == "OVRFLW":
                cells.append((top + 1 + r, c + 1, "s", v))
            elif v == "Masked":
                cells.append((top + 1 + r, c + 1, "i", v))
            else:
                cells.append((top + 1 + r, c + 1, "n", binary_double(v) if (r + c) % 5 == 0 else v))
    return cells


def workbook_two_wavelengths():
    """An info sheet (a date kept as a day number), then one sheet per read."""
    main = copy(P450)
    ref = copy(P630)
    main[0][11] = "OVRFLW"
    ref[6][2] = "Masked"
    day = (date(2024, 3, 5) - date(1899, 12, 30)).days
    book = Workbook()
    book.add("Info", [(1, 0, "s", "Date"), (1, 1, "n", str(day)), (2, 0, "s", "Reader"), (2, 1, "s", "Model 7"),
                      (3, 0, "s", "Plate"), (3, 1, "i", "P-0311")])
    book.add("450 nm", labelled_cells(main, 2))
    book.add("630 nm", labelled_cells(ref, 2))
    write("workbook-two-wavelengths.xlsx", book.bytes())
    m = shortest(main)
    m[0][11] = "over"
    r = shortest(ref)
    r[6][2] = "N/S"
    expect("workbook-two-wavelengths.xlsx", difference(m, r, 630))


def workbook_bare():
    """One sheet: a title row and a bare block whose rows end at their last
    filled cell."""
    rows = copy(P630)
    cells = [(1, 0, "s", "Raw data")]
    for r in range(8):
        for c, v in enumerate(rows[r]):
            if r in (2, 5) and c == 11:
                continue  # left empty: the row is one cell shorter
            cells.append((3 + r, c, "n", v))
    book = Workbook()
    book.add("Sheet1", cells)
    write("workbook-bare.xlsx", book.bytes())
    want = shortest(rows)
    want[2][11] = "N/S"
    want[5][11] = "N/S"
    expect("workbook-bare.xlsx", want)


def workbook_well_column():
    """A well list in a workbook: the sample, its type and the two reads
    come before the well column, a temperature after it."""
    main = copy(P450)
    ref = copy(P630)
    cells = [(1, 0, "s", "Plate ID"), (1, 1, "i", "P-0412"), (2, 0, "s", "Date"), (2, 1, "s", "2024-03-05"),
             (4, 0, "s", "Sample"), (4, 1, "s", "Type"), (4, 2, "s", "OD 450"), (4, 3, "s", "OD 630"),
             (4, 4, "s", "Well"), (4, 5, "s", "Temp. (\u00b0C)")]
    row = 5
    for r in range(8):
        for c in range(12):
            cells += [(row, 0, "s", f"S{r * 12 + c + 1}"), (row, 1, "s", "Unknown"), (row, 2, "n", main[r][c]),
                      (row, 3, "n", ref[r][c]), (row, 4, "s", f"{ROWS[r]}{c + 1}"), (row, 5, "n", "25.1")]
            row += 1
    book = Workbook()
    book.add("Results", cells)
    write("workbook-well-column.xlsx", book.bytes())
    expect("workbook-well-column.xlsx", difference(shortest(main), shortest(ref), 630))


def zip_bomb():
    """A workbook whose one sheet unpacks to 80 MiB of blanks."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        put(z, "xl/workbook.xml",
                   '<workbook xmlns:r="r"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>')
        info = zipfile.ZipInfo("xl/worksheets/sheet1.xml", date_time=(2024, 3, 5, 12, 0, 0))
        info.compress_type = zipfile.ZIP_DEFLATED
        with z.open(info, "w", force_zip64=True) as part:
            chunk = b" " * (1024 * 1024)
            part.write(b"<worksheet><sheetData>")
            for _ in range(80):
                part.write(chunk)
            part.write(b"</sheetData></worksheet>")
    write("zip-bomb.xlsx", buffer.getvalue())


def sparse_rows():
    """A workbook of many rows with one cell each, far to the right: a few
    thousand cells, but a reader that kept every row from column A to its
    last cell would hold over two million (a million such rows took
    gigabytes). Refused before it is kept."""
    rows = 8192
    cells = [(r, 255, "n", "1") for r in range(1, rows + 1)]  # column IV
    book = Workbook()
    book.add("Sheet1", cells)
    write("workbook-sparse-rows.xlsx", book.bytes())


def two_tube_export():
    """The two-tube sample plate as a German reader writes it: a 450 nm and a
    630 nm read with decimal commas, whose difference is the sample plate, so
    importing it gives what pasting examples/plate-two-tube.txt gives."""
    text = (EXAMPLES / "plate-two-tube.txt").read_text(encoding="utf-8")
    wanted = [line.split("\t") for line in text.replace("\r\n", "\n").split("\n") if line]
    rnd = random.Random(2026)
    main, ref = [], []
    for row in wanted:
        main_row, ref_row = [], []
        for value in row:
            background = f"{rnd.uniform(0.038, 0.061):.3f}"
            ref_row.append(background)
            main_row.append(f"{float(value) + float(background):.3f}" if is_number(value) else value)
        main.append(main_row)
        ref.append(ref_row)

    def grid(rows):
        out = [";" + ";".join(str(c) for c in range(1, 13))]
        for r, row in enumerate(rows):
            out.append(ROWS[r] + ";" + ";".join(v.replace(".", ",") for v in row))
        return out

    lines = (["Messprotokoll", "Datum;05.03.2026", "Uhrzeit;09:41:07", "Messgerät;Lesegerät 3", "Platte;1", "",
              "Wellenlänge 450 nm"] + grid(main) + ["", "Wellenlänge 630 nm"] + grid(ref))
    (EXAMPLES / "reader-export-two-tube.csv").write_bytes(("\r\n".join(lines) + "\r\n").encode("cp1252"))


def main():
    DATA.mkdir(parents=True, exist_ok=True)
    for old in DATA.iterdir():
        if old.is_file():  # real/ holds real exports, copied by hand
            old.unlink()
    bare_tab()
    german_semicolon()
    labelled_utf16le()
    two_wavelengths()
    corrected_delta()
    well_list()
    narrow_mixed_endings()
    excel_utf16_nobom()
    utf16be_header()
    two_plates()
    interleaved()
    one_line_per_read()
    one_line_per_read_named()
    side_by_side()
    two_plates_reference_first()
    dual_wavelength_header()
    numbered_rows()
    refused()
    workbook_two_wavelengths()
    workbook_bare()
    workbook_well_column()
    sparse_rows()
    zip_bomb()

    shutil.copyfile(DATA / "two-wavelengths.csv", EXAMPLES / "reader-export-two-wavelengths.csv")
    shutil.copyfile(DATA / "workbook-two-wavelengths.xlsx", EXAMPLES / "reader-export.xlsx")
    two_tube_export()

    # Fuzz seeds: every sample except the zip bomb, which only slows the
    # fuzzer down.
    CORPUS.mkdir(parents=True, exist_ok=True)
    for old in CORPUS.iterdir():
        old.unlink()
    samples = sorted(DATA.iterdir()) + sorted((DATA / "real").iterdir())
    for sample in samples:
        if (not sample.is_file() or sample.name.endswith(".expected.txt") or sample.name == "zip-bomb.xlsx" or
                sample.suffix == ".md" or sample.name == "LICENSE"):
            continue
        shutil.copyfile(sample, CORPUS / sample.name)


if __name__ == "__main__":
    main()
