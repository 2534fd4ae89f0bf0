<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>TPropertyFields</name>
    <message>
        <source>Test Date:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Test Number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Kit Batch Number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O&amp;perator:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>select a date</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TsvcI18n</name>
    <message>
        <source>Year</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Day</translation>
    </message>
</context>
<context>
    <name>TvAbout</name>
    <message>
        <source>Release: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Build: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Tavrin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavrin

Version %1
A report tool for interferon-gamma release assays.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvCalcMtrl</name>
    <message>
        <source>In-Tubu(Nil, Antigen)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In-Tube(Nil, Antigen, Mitogen)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subject ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvCalcStd</name>
    <message>
        <source>Intercept:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slope:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correlation Coefficient:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%CV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QC Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculated Plots:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvI18n</name>
    <message>
        <source>Language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date format:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvMain</name>
    <message>
        <source>&amp;Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open an existing Test.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the current test.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saves test under another name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear all cells</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The contents of all cells are cleared.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O&amp;ption</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abou&amp;t</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert clipboard contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows the properties of the current test.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create new test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write-in test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the test manually</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converts a cells to a table with its format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In-Tubu (Nil, Antigen, Mitogen)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In-Tubu (Nil, Antigen)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converts a cells to a table with its own format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View Names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To CSV File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kit-Batch number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analyze Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No properties have been defined.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click here to edit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All contents will be deleted. Are you sure?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvOption</name>
    <message>
        <source>Tavrin Option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvRawdata</name>
    <message>
        <source>Invalid format on clipboard. Failed to paste into grid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The clipboard source does not match the expected column or row.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The clipboard source has different columns count. Failed to paste into grid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The clipboard source contains more then items than the column or row. Do you wish to proceed?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvRawdataFmt</name>
    <message>
        <source>Manual Data Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standards</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subject Samples</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Samples Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In-Tube(Nil, Antigen)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In-Tube(Nil, Antigen, Mitogen)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Random</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Samples</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear All %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Orientation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvTestProperty</name>
    <message>
        <source>Test Property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save to change</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvTestPropertyDlg</name>
    <message>
        <source>Test property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type the information of the test which contains Test Date, Test Number, Kit batch Number and an Operator.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvViewNames</name>
    <message>
        <source>Edit view names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To edit the view names on the each cells, press enter or double click the cell and then edit it.<byte value="xd"/>
Prefix: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To edit the view names on the each cells, press enter or double click the cell and then edit it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New prefix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will appear on front of each cells. To apply prefix press enter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
