#!/usr/bin/env python3
"""Makes the workbooks of the workbook tests.

names.ods, names.xlsx, names.xls and names.csv are the list of names.fods as
LibreOffice saves it (its CSV with "save cell contents as shown"). locked.ods
is the same list saved by LibreOffice with the password "himitsu".
excel_readings.xlsx is the same list as Excel 2016 (Japanese) writes it when
the names were typed through the input method: the shared strings carry the
phonetic runs (<rPh>) and <phoneticPr>, and the first sheet is hidden. The
other files are the bad workbooks the reader must refuse.

Needs libreoffice-calc-nogui, python3-uno and libgsf-bin (gsf createole).
Run from this folder: ./make_workbooks.py
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
STAMP = (2025, 1, 6, 9, 0, 0)


def soffice(home, *args):
    subprocess.run(["soffice", "--headless", "--norestore", *args], check=True, cwd=HERE,
                   env=dict(os.environ, HOME=home), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def libreoffice_files(home):
    for ext in ("ods", "xlsx", "xls"):
        soffice(home, "--convert-to", ext, "names.fods")
    # The second sheet ("名簿") as shown, which is what a user's CSV holds.
    soffice(home, "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,2",
            "names.fods")
    os.replace(os.path.join(HERE, "names-名簿.csv"), os.path.join(HERE, "names.csv"))


def locked_ods(home):
    script = r'''
import os, subprocess, sys, time, uno
from com.sun.star.beans import PropertyValue
def prop(n, v):
    p = PropertyValue(); p.Name = n; p.Value = v; return p
office = subprocess.Popen(["soffice", "--headless", "--invisible", "--norestore",
                           "--accept=socket,host=localhost,port=2083;urp;"])
local = uno.getComponentContext()
resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
for _ in range(100):
    try:
        ctx = resolver.resolve("uno:socket,host=localhost,port=2083;urp;StarOffice.ComponentContext")
        break
    except Exception:
        time.sleep(0.2)
desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(os.path.abspath("names.fods")), "_blank", 0,
                                   (prop("Hidden", True),))
doc.storeToURL(uno.systemPathToFileUrl(os.path.abspath("locked.ods")),
               (prop("FilterName", "calc8"), prop("Password", "himitsu")))
doc.close(True)
try:
    desktop.terminate()
except Exception:
    pass
office.wait(timeout=30)
'''
    subprocess.run(["/usr/bin/python3", "-c", script], check=True, cwd=HERE, env=dict(os.environ, HOME=home),
                   timeout=120)


def write_zip(name, parts):
    with zipfile.ZipFile(os.path.join(HERE, name), "w", zipfile.ZIP_DEFLATED) as z:
        for part, data in parts:
            info = zipfile.ZipInfo(part, STAMP)
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, data.encode("utf-8") if isinstance(data, str) else data)


XML = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\r\n'
MAIN = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
REL = 'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"'


def excel_parts(strings, sheet_data, hidden_first=True, merge=None, styles=None):
    """The parts of an .xlsx as Excel writes them: two sheets, the first a hidden note."""
    content_types = (XML + '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/>'
        '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
        '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
        '<Override PartName="/xl/worksheets/sheet2.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
        '<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>'
        '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>'
        '</Types>')
    rels = (XML + '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>'
        '</Relationships>')
    workbook = (XML + f'<workbook {MAIN} {REL} xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" mc:Ignorable="x15">'
        '<fileVersion appName="xl" lastEdited="7" lowestEdited="7" rupBuild="26231"/><workbookPr defaultThemeVersion="166925"/>'
        '<bookViews><workbookView xWindow="-120" yWindow="-120" windowWidth="29040" windowHeight="15840" activeTab="1"/></bookViews>'
        '<sheets><sheet name="メモ" sheetId="2" ' + ('state="hidden" ' if hidden_first else '') + 'r:id="rId1"/>'
        '<sheet name="名簿" sheetId="1" r:id="rId2"/></sheets><calcPr calcId="191029"/></workbook>')
    workbook_rels = (XML + '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme" Target="theme/theme1.xml"/>'
        '<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet2.xml"/>'
        '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>'
        '<Relationship Id="rId5" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>'
        '<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>'
        '</Relationships>')
    if styles is None:
        styles = (XML + f'<styleSheet {MAIN}>'
            '<numFmts count="1"><numFmt numFmtId="176" formatCode="[$-411]ggge&quot;年&quot;m&quot;月&quot;d&quot;日&quot;;@"/></numFmts>'
            '<fonts count="2"><font><sz val="11"/><color theme="1"/><name val="游ゴシック"/><family val="2"/><charset val="128"/><scheme val="minor"/></font>'
            '<font><sz val="6"/><name val="游ゴシック"/><family val="2"/><charset val="128"/><scheme val="minor"/></font></fonts>'
            '<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>'
            '<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>'
            '<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"><alignment vertical="center"/></xf></cellStyleXfs>'
            '<cellXfs count="4"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"><alignment vertical="center"/></xf>'
            '<xf numFmtId="176" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"><alignment vertical="center"/></xf>'
            '<xf numFmtId="14" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"><alignment vertical="center"/></xf>'
            '<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0" applyAlignment="1"><alignment vertical="center" wrapText="1"/></xf></cellXfs>'
            '<cellStyles count="1"><cellStyle name="標準" xfId="0" builtinId="0"/></cellStyles><dxfs count="0"/><tableStyles count="0" defaultTableStyle="TableStyleMedium2" defaultPivotStyle="PivotStyleLight16"/></styleSheet>')
    count = sum(1 for _ in strings)
    sst = XML + f'<sst {MAIN} count="{count}" uniqueCount="{count}">' + "".join(strings) + '</sst>'
    memo = (XML + f'<worksheet {MAIN} {REL}><dimension ref="A1"/><sheetViews><sheetView workbookViewId="0"/></sheetViews>'
        '<sheetFormatPr defaultRowHeight="18.75"/><sheetData><row r="1" spans="1:1"><c r="A1" t="s"><v>0</v></c></row></sheetData>'
        '<phoneticPr fontId="1"/><pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/></worksheet>')
    merge_xml = f'<mergeCells count="1"><mergeCell ref="{merge}"/></mergeCells>' if merge else ''
    sheet = (XML + f'<worksheet {MAIN} {REL}><dimension ref="A1:F4"/><sheetViews><sheetView tabSelected="1" workbookViewId="0"/></sheetViews>'
        '<sheetFormatPr defaultRowHeight="18.75"/><sheetData>' + sheet_data + '</sheetData>' + merge_xml +
        '<phoneticPr fontId="1"/><pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/></worksheet>')
    return [("[Content_Types].xml", content_types), ("_rels/.rels", rels), ("xl/workbook.xml", workbook),
            ("xl/_rels/workbook.xml.rels", workbook_rels), ("xl/worksheets/sheet1.xml", memo),
            ("xl/worksheets/sheet2.xml", sheet), ("xl/styles.xml", styles), ("xl/sharedStrings.xml", sst)]


def si(text, *runs):
    """A shared string; each run (start, end, reading) a phonetic run over text[start:end]."""
    space = ' xml:space="preserve"' if text != text.strip() or "\n" in text else ''
    ph = "".join(f'<rPh sb="{s}" eb="{e}"><t>{r}</t></rPh>' for s, e, r in runs)
    return f'<si><t{space}>{text}</t>{ph}<phoneticPr fontId="1"/></si>'


def excel_readings():
    strings = [si("隠したシート", (0, 1, "カク"), (3, 6, "シート")),
               si("会社名", (0, 3, "カイシャメイ")), si("氏名", (0, 2, "シメイ")), si("受付日", (0, 3, "ウケツケビ")),
               si("会員番号", (0, 4, "カイインバンゴウ")), si("数量", (0, 2, "スウリョウ")), si("伝票番号", (0, 4, "デンピョウバンゴウ")),
               si("株式会社ラミドク", (0, 4, "カブシキガイシャ")), si("山田　太郎", (0, 2, "ヤマダ"), (3, 5, "タロウ")),
               si("A-101"), si("営業部\n第一課", (0, 3, "エイギョウブ"), (4, 7, "ダイイッカ")),
               si("  佐藤 花子様", (2, 4, "サトウ"), (5, 7, "ハナコ"), (7, 8, "サマ")), si("A-102"),
               si("ラミドク商事|E|", (4, 6, "ショウジ"))]
    rows = ('<row r="1" spans="1:6" x14ac:dyDescent="0.4" xmlns:x14ac="http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac">'
            '<c r="A1" t="s"><v>1</v></c><c r="B1" t="s"><v>2</v></c><c r="C1" t="s"><v>3</v></c><c r="D1" t="s"><v>4</v></c>'
            '<c r="E1" t="s"><v>5</v></c><c r="F1" t="s"><v>6</v></c></row>'
            '<row r="2" spans="1:6"><c r="A2" t="s"><v>7</v></c><c r="B2" t="s"><v>8</v></c><c r="C2" s="1"><v>45660</v></c>'
            '<c r="D2"><v>10000</v></c><c r="E2"><f>1+1</f><v>2</v></c><c r="F2" t="s"><v>9</v></c></row>'
            '<row r="3" spans="1:6" ht="37.5"><c r="A3" s="3" t="s"><v>10</v></c><c r="B3" t="s"><v>11</v></c><c r="C3" s="2"><v>43586</v></c>'
            '<c r="D3"><v>1234.5</v></c><c r="E3"><v>1</v></c><c r="F3" t="s"><v>12</v></c></row>'
            '<row r="4" spans="1:6"><c r="A4" t="s"><v>13</v></c><c r="B4"/><c r="C4" s="1"><v>43585</v></c>'
            '<c r="D4"><v>12345678901</v></c></row>')
    write_zip("excel_readings.xlsx", excel_parts(strings, rows, merge="A4:B4"))


def bad_workbooks():
    strings = [si("メモ"), si("氏名"), si("山田　太郎")]
    two_rows = ('<row r="1"><c r="A1" t="s"><v>1</v></c></row><row r="2"><c r="A2" t="s"><v>2</v></c></row>')
    # A DTD with an entity that expands a thousandfold at each level.
    dtd = ('<?xml version="1.0" encoding="UTF-8"?><!DOCTYPE sst [<!ENTITY a "ああああああああああ">'
           '<!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;"><!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">]>'
           f'<sst {MAIN} count="3" uniqueCount="3"><si><t>メモ</t></si><si><t>氏名</t></si><si><t>&c;</t></si></sst>')
    parts = [(p, dtd if p == "xl/sharedStrings.xml" else d) for p, d in excel_parts(strings, two_rows)]
    write_zip("bad_dtd.xlsx", parts)
    # 96 MiB of spaces inside the sheet: about 100 KB deflated.
    bomb_rows = two_rows + " " * (96 << 20)
    write_zip("bad_bomb.xlsx", excel_parts(strings, bomb_rows))
    # A name in row 32,768, one past the list's last row.
    far = two_rows + '<row r="32768"><c r="A32768" t="s"><v>2</v></c></row>'
    write_zip("bad_rows.xlsx", excel_parts(strings, far))
    # A name in column 1,000 (ALL), past the frames a tag has.
    wide = two_rows + '<row r="3"><c r="A3" t="s"><v>2</v></c><c r="ALL3" t="s"><v>2</v></c></row>'
    write_zip("bad_columns.xlsx", excel_parts(strings, wide))
    # A guest whose number no QR code can hold, in row 3 of the sheet.
    code_strings = [si("メモ"), si("会社名"), si("氏名"), si("受付番号"), si("東西"), si("山田"), si("R-1"),
                    si("北原"), si("佐藤"), si("a" * 5000), si("南北"), si("鈴木"), si("R-3")]
    code_rows = "".join(f'<row r="{r + 1}">' + "".join(f'<c r="{"ABC"[c]}{r + 1}" t="s"><v>{1 + r * 3 + c}</v></c>' for c in range(3)) + '</row>'
                        for r in range(4))
    write_zip("long_code.xlsx", excel_parts(code_strings, code_rows))
    # A word-processor file: a zip, but no workbook in it.
    write_zip("not_a_workbook.docx", [("[Content_Types].xml", XML + '<Types/>'),
                                       ("word/document.xml", XML + '<w:document xmlns:w="w"/>')])
    # An Excel file encrypted with a password is a compound file holding the
    # encryption's description and the encrypted package (as Office writes it).
    with tempfile.TemporaryDirectory() as tmp:
        info = os.path.join(tmp, "EncryptionInfo")
        package = os.path.join(tmp, "EncryptedPackage")
        with open(info, "wb") as f:
            f.write(b"\x04\x00\x04\x00\x40\x00\x00\x00" + (
                '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\r\n<encryption xmlns="http://schemas.microsoft.com/office/2006/encryption" '
                'xmlns:p="http://schemas.microsoft.com/office/2006/keyEncryptor/password"><keyData saltSize="16" blockSize="16" keyBits="256" '
                'hashSize="64" cipherAlgorithm="AES" cipherChaining="ChainingModeCBC" hashAlgorithm="SHA512" saltValue="AAAAAAAAAAAAAAAAAAAAAA=="/>'
                '</encryption>').encode())
        with open(package, "wb") as f:
            f.write((8192).to_bytes(8, "little") + bytes((i * 131 + 7) & 0xFF for i in range(8192)))
        subprocess.run(["gsf", "createole", os.path.join(HERE, "locked.xlsx"), info, package], check=True, cwd=tmp)


if __name__ == "__main__":
    home = tempfile.mkdtemp()
    try:
        if "--excel-only" not in sys.argv:
            libreoffice_files(home)
            locked_ods(home)
        excel_readings()
        bad_workbooks()
    finally:
        shutil.rmtree(home, ignore_errors=True)
