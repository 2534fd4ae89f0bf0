<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>TAccountCheck</name>
    <message>
        <source>The password cannot be checked on this computer (%1). The system&apos;s administrator sets up signing for the program&apos;s PAM service &quot;%2&quot;.</source>
        <translation>The password cannot be checked on this computer (%1). The system's administrator sets up signing for the program's PAM service "%2".</translation>
    </message>
    <message>
        <source>The account name or the password is wrong.</source>
        <translation>The account name or the password is wrong.</translation>
    </message>
    <message>
        <source>This account may not sign on this computer.</source>
        <translation>This account may not sign on this computer.</translation>
    </message>
    <message>
        <source>The account has expired: it cannot sign.</source>
        <translation>The account has expired: it cannot sign.</translation>
    </message>
    <message>
        <source>The account&apos;s password has expired: change it, then sign.</source>
        <translation>The account's password has expired: change it, then sign.</translation>
    </message>
    <message>
        <source>Enter the account name.</source>
        <translation>Enter the account name.</translation>
    </message>
    <message>
        <source>Enter the password.</source>
        <translation>Enter the password.</translation>
    </message>
</context>
<context>
    <name>TChangeReason</name>
    <message>
        <source>Transcription error</source>
        <translation>Transcription error</translation>
    </message>
    <message>
        <source>Wrong well assignment</source>
        <translation>Wrong well assignment</translation>
    </message>
    <message>
        <source>Subject identification corrected</source>
        <translation>Subject identification corrected</translation>
    </message>
    <message>
        <source>Plate read again</source>
        <translation>Plate read again</translation>
    </message>
    <message>
        <source>Test details corrected</source>
        <translation>Test details corrected</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Other</translation>
    </message>
</context>
<context>
    <name>TPlateDelegate</name>
    <message>
        <source>&quot;%1&quot; is not a reading. Type a number with &quot;%2&quot; as the decimal separator and no thousands separator or exponent, or &quot;over&quot;.</source>
        <translation>"%1" is not a reading. Type a number with "%2" as the decimal separator and no thousands separator or exponent, or "over".</translation>
    </message>
</context>
<context>
    <name>TPlateImport</name>
    <message>
        <source>%1 columns</source>
        <translation>%1 columns</translation>
    </message>
    <message>
        <source>1 column past the 12th left out</source>
        <translation>1 column past the 12th left out</translation>
    </message>
    <message>
        <source>%1 columns past the 12th left out</source>
        <translation>%1 columns past the 12th left out</translation>
    </message>
    <message>
        <source>decimal commas converted</source>
        <translation>decimal commas converted</translation>
    </message>
    <message>
        <source>decimal points converted</source>
        <translation>decimal points converted</translation>
    </message>
    <message>
        <source>No read near 450 nm: the file&apos;s reads are at %1. Take one only if it is the read to analyse.</source>
        <translation>No read near 450 nm: the file's reads are at %1. Take one only if it is the read to analyse.</translation>
    </message>
</context>
<context>
    <name>TPlateIntake</name>
    <message>
        <source>Lines 1–8, columns 1–%1, as pasted</source>
        <translation>Lines 1–8, columns 1–%1, as pasted</translation>
    </message>
    <message>
        <source>Lines 1–8, as pasted</source>
        <translation>Lines 1–8, as pasted</translation>
    </message>
</context>
<context>
    <name>TPlateModel</name>
    <message>
        <source>%1, no plate</source>
        <translation>%1, no plate</translation>
    </message>
    <message>
        <source>%1, not on the plate</source>
        <translation>%1, not on the plate</translation>
    </message>
    <message>
        <source>no value</source>
        <translation>no value</translation>
    </message>
    <message>
        <source>value %1</source>
        <translation>value %1</translation>
    </message>
    <message>
        <source>%1, standard %2, %3</source>
        <translation>%1, standard %2, %3</translation>
    </message>
    <message>
        <source>Nil tube</source>
        <translation>Nil tube</translation>
    </message>
    <message>
        <source>TB Antigen tube</source>
        <translation>TB Antigen tube</translation>
    </message>
    <message>
        <source>Mitogen tube</source>
        <translation>Mitogen tube</translation>
    </message>
    <message>
        <source>subject %1, no ID</source>
        <translation>subject %1, no ID</translation>
    </message>
    <message>
        <source>subject %1, ID %2</source>
        <translation>subject %1, ID %2</translation>
    </message>
    <message>
        <source>%1, %2, %3, %4</source>
        <translation>%1, %2, %3, %4</translation>
    </message>
    <message>
        <source>%1, empty, %2</source>
        <translation>%1, empty, %2</translation>
    </message>
    <message>
        <source>TB1 tube</source>
        <translation>TB1 tube</translation>
    </message>
    <message>
        <source>TB2 tube</source>
        <translation>TB2 tube</translation>
    </message>
</context>
<context>
    <name>TPropertyFields</name>
    <message>
        <source>Test Date:</source>
        <translation>Test Date:</translation>
    </message>
    <message>
        <source>&amp;Test Number:</source>
        <translation>&amp;Test Number:</translation>
    </message>
    <message>
        <source>&amp;Kit Batch Number:</source>
        <translation>&amp;Kit Batch Number:</translation>
    </message>
    <message>
        <source>O&amp;perator:</source>
        <translation>O&amp;perator:</translation>
    </message>
    <message>
        <source>select a date</source>
        <translation>select a date</translation>
    </message>
</context>
<context>
    <name>TQcTrend</name>
    <message>
        <source>QC trend not checked: the history store cannot be reached. The run is kept and will be sent.</source>
        <translation>QC trend not checked: the history store cannot be reached. The run is kept and will be sent.</translation>
    </message>
    <message>
        <source>QC trend not checked: the run has no kit batch number.</source>
        <translation>QC trend not checked: the run has no kit batch number.</translation>
    </message>
    <message>
        <source>QC trend not checked: %1</source>
        <translation>QC trend not checked: %1</translation>
    </message>
    <message>
        <source>Westgard %1 warning: %2, runs %3</source>
        <translation>Westgard %1 warning: %2, runs %3</translation>
    </message>
    <message>
        <source>Westgard %1 violated: %2, runs %3</source>
        <translation>Westgard %1 violated: %2, runs %3</translation>
    </message>
    <message>
        <source>QC trend: the run is not in the history.</source>
        <translation>QC trend: the run is not in the history.</translation>
    </message>
    <message>
        <source>QC trend: collecting the baseline of kit batch %1 (%2 of %3 valid runs).</source>
        <translation>QC trend: collecting the baseline of kit batch %1 (%2 of %3 valid runs).</translation>
    </message>
    <message>
        <source>QC trend: no Westgard rule broken.</source>
        <translation>QC trend: no Westgard rule broken.</translation>
    </message>
    <message>
        <source>%1 mean</source>
        <translation>%1 mean</translation>
    </message>
    <message>
        <source>correlation r</source>
        <translation>correlation r</translation>
    </message>
    <message>
        <source>slope</source>
        <translation>slope</translation>
    </message>
    <message>
        <source>QC trend not checked: the history store cannot be reached.</source>
        <translation>QC trend not checked: the history store cannot be reached.</translation>
    </message>
    <message>
        <source>Westgard %1 violated within run %2: %3</source>
        <translation>Westgard %1 violated within run %2: %3</translation>
    </message>
</context>
<context>
    <name>TRelease</name>
    <message>
        <source>Not released</source>
        <translation>Not released</translation>
    </message>
    <message>
        <source>Amended after release %1, not released again: %2</source>
        <translation>Amended after release %1, not released again: %2</translation>
    </message>
    <message>
        <source>Released by %1 on %2</source>
        <translation>Released by %1 on %2</translation>
    </message>
    <message>
        <source>Released (correction %1) by %2 on %3</source>
        <translation>Released (correction %1) by %2 on %3</translation>
    </message>
    <message>
        <source>Signed by %1 (%2) on %3, meaning: released</source>
        <translation>Signed by %1 (%2) on %3, meaning: released</translation>
    </message>
    <message>
        <source>Signed by %1 (%2) on %3, meaning: amended (correction %4)</source>
        <translation>Signed by %1 (%2) on %3, meaning: amended (correction %4)</translation>
    </message>
    <message>
        <source>The results are not released: only a release is reviewed.</source>
        <translation>The results are not released: only a release is reviewed.</translation>
    </message>
    <message>
        <source>The results were changed after release %1: release them again, then review that release.</source>
        <translation>The results were changed after release %1: release them again, then review that release.</translation>
    </message>
    <message>
        <source>This release was reviewed already, by %1 (%2).</source>
        <translation>This release was reviewed already, by %1 (%2).</translation>
    </message>
    <message>
        <source>The results were released by %1: a second person reviews them, signing with their own account.</source>
        <translation>The results were released by %1: a second person reviews them, signing with their own account.</translation>
    </message>
    <message>
        <source>%1; reviewed by %2 (%3) on %4</source>
        <translation>%1; reviewed by %2 (%3) on %4</translation>
    </message>
</context>
<context>
    <name>TReport</name>
    <message>
        <source>Nil</source>
        <translation>Nil</translation>
    </message>
    <message>
        <source>Tb Ag</source>
        <translation>Tb Ag</translation>
    </message>
    <message>
        <source>Mitogen</source>
        <translation>Mitogen</translation>
    </message>
    <message>
        <source>&lt;b&gt;Nil control must be ≤ 8.0 IU/mL for a subject to have a valid Tavrin result.&lt;/b&gt;&lt;br&gt;&lt;br&gt;The Nil tube shows the subject&apos;s background level of interferon-gamma, which is subtracted from the TB Antigen result. In clinical studies fewer than 0.25 % of subjects had a Nil level above 8.0 IU/mL.&lt;br&gt;&lt;br&gt;The cut-off of the test is 0.35 IU/mL above the Nil level, with TB Antigen minus Nil at least 25 % of the Nil value; subjects at or above it are likely to be infected with &lt;i&gt;M. tuberculosis&lt;/i&gt;.&lt;br&gt;&lt;br&gt;The size of the level does not tell how far an infection has progressed, and a positive result alone does not mean active tuberculosis disease; other diagnostic procedures are needed for that.&lt;br&gt;&lt;br&gt;When a weakened immune response is suspected, the test can be repeated with a Mitogen control tube added.&lt;br&gt;&lt;br&gt;For details see &quot;Interpretation of Result&quot; in the package insert of the product.</source>
        <translation>&lt;b&gt;Nil control must be ≤ 8.0 IU/mL for a subject to have a valid Tavrin result.&lt;/b&gt;&lt;br&gt;&lt;br&gt;The Nil tube shows the subject's background level of interferon-gamma, which is subtracted from the TB Antigen result. In clinical studies fewer than 0.25 % of subjects had a Nil level above 8.0 IU/mL.&lt;br&gt;&lt;br&gt;The cut-off of the test is 0.35 IU/mL above the Nil level, with TB Antigen minus Nil at least 25 % of the Nil value; subjects at or above it are likely to be infected with &lt;i&gt;M. tuberculosis&lt;/i&gt;.&lt;br&gt;&lt;br&gt;The size of the level does not tell how far an infection has progressed, and a positive result alone does not mean active tuberculosis disease; other diagnostic procedures are needed for that.&lt;br&gt;&lt;br&gt;When a weakened immune response is suspected, the test can be repeated with a Mitogen control tube added.&lt;br&gt;&lt;br&gt;For details see "Interpretation of Result" in the package insert of the product.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Nil control must be ≤ 8.0 IU/mL and Mitogen - Nil must be ≥ 0.5 IU/mL OR TB Antigen - nil must be ≥ 0.35 IU/mL for a subject to have a valid Tavrin result.&lt;/b&gt;&lt;br&gt;&lt;br&gt;The Mitogen control usually gives the largest response of the three tubes; a Mitogen OD above the reader&apos;s range does not change the interpretation.&lt;br&gt;&lt;br&gt;The Nil tube shows the subject&apos;s background level of interferon-gamma, which is subtracted from the TB Antigen and the Mitogen results. In clinical studies fewer than 0.25 % of subjects had a Nil level above 8.0 IU/mL.&lt;br&gt;&lt;br&gt;The cut-off of the test is 0.35 IU/mL above the Nil level, with TB Antigen minus Nil at least 25 % of the Nil value; subjects at or above it are likely to be infected with &lt;i&gt;M. tuberculosis&lt;/i&gt;.&lt;br&gt;&lt;br&gt;The size of the level does not tell how far an infection has progressed, and a positive result alone does not mean active tuberculosis disease; other diagnostic procedures are needed for that.&lt;br&gt;&lt;br&gt;For details see &quot;Interpretation of Result&quot; in the package insert of the product.</source>
        <translation>&lt;b&gt;Nil control must be ≤ 8.0 IU/mL and Mitogen - Nil must be ≥ 0.5 IU/mL OR TB Antigen - nil must be ≥ 0.35 IU/mL for a subject to have a valid Tavrin result.&lt;/b&gt;&lt;br&gt;&lt;br&gt;The Mitogen control usually gives the largest response of the three tubes; a Mitogen OD above the reader's range does not change the interpretation.&lt;br&gt;&lt;br&gt;The Nil tube shows the subject's background level of interferon-gamma, which is subtracted from the TB Antigen and the Mitogen results. In clinical studies fewer than 0.25 % of subjects had a Nil level above 8.0 IU/mL.&lt;br&gt;&lt;br&gt;The cut-off of the test is 0.35 IU/mL above the Nil level, with TB Antigen minus Nil at least 25 % of the Nil value; subjects at or above it are likely to be infected with &lt;i&gt;M. tuberculosis&lt;/i&gt;.&lt;br&gt;&lt;br&gt;The size of the level does not tell how far an infection has progressed, and a positive result alone does not mean active tuberculosis disease; other diagnostic procedures are needed for that.&lt;br&gt;&lt;br&gt;For details see "Interpretation of Result" in the package insert of the product.</translation>
    </message>
    <message>
        <source>Tavrin Result</source>
        <translation>Tavrin Result</translation>
    </message>
    <message>
        <source>Run Date:</source>
        <translation>Run Date:</translation>
    </message>
    <message>
        <source>Operator:</source>
        <translation>Operator:</translation>
    </message>
    <message>
        <source>Run Number:</source>
        <translation>Run Number:</translation>
    </message>
    <message>
        <source>Kit Batch Number:</source>
        <translation>Kit Batch Number:</translation>
    </message>
    <message>
        <source>Results (IU/mL)</source>
        <translation>Results (IU/mL)</translation>
    </message>
    <message>
        <source>Subject ID</source>
        <translation>Subject ID</translation>
    </message>
    <message>
        <source>TB Ag</source>
        <translation>TB Ag</translation>
    </message>
    <message>
        <source>TB Ag-Nil</source>
        <translation>TB Ag-Nil</translation>
    </message>
    <message>
        <source>Mitogen-Nil</source>
        <translation>Mitogen-Nil</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Signature</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Std</source>
        <translation>Std</translation>
    </message>
    <message>
        <source>Conc</source>
        <translation>Conc</translation>
    </message>
    <message>
        <source>% CV</source>
        <translation>% CV</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>QC Result</source>
        <translation>QC Result</translation>
    </message>
    <message>
        <source>Intercept: </source>
        <translation>Intercept: </translation>
    </message>
    <message>
        <source>Slope: </source>
        <translation>Slope: </translation>
    </message>
    <message>
        <source>Correlation Coefficient: </source>
        <translation>Correlation Coefficient: </translation>
    </message>
    <message>
        <source>Raw Data(OD)</source>
        <translation>Raw Data(OD)</translation>
    </message>
    <message>
        <source>&lt;I&gt;M.tuberculosis&lt;/i&gt; infection NOT likely</source>
        <translation>&lt;I&gt;M.tuberculosis&lt;/i&gt; infection NOT likely</translation>
    </message>
    <message>
        <source>&lt;i&gt;M.tuberculosis&lt;/i&gt; infection likely</source>
        <translation>&lt;i&gt;M.tuberculosis&lt;/i&gt; infection likely</translation>
    </message>
    <message>
        <source>Results are indeterminate for</source>
        <translation>Results are indeterminate for</translation>
    </message>
    <message>
        <source>TB Antigen responsiveness</source>
        <translation>TB Antigen responsiveness</translation>
    </message>
    <message>
        <source>≥ 0.35 and &lt; 25% of Nil value</source>
        <translation>≥ 0.35 and &lt; 25% of Nil value</translation>
    </message>
    <message>
        <source>≥ 0.35 and ≥ 25% of Nil value</source>
        <translation>≥ 0.35 and ≥ 25% of Nil value</translation>
    </message>
    <message>
        <source>(IU/mL)</source>
        <translation>(IU/mL)</translation>
    </message>
    <message>
        <source>TB Antigen minus Nil</source>
        <translation>TB Antigen minus Nil</translation>
    </message>
    <message>
        <source>Tavrin</source>
        <translation>Tavrin</translation>
    </message>
    <message>
        <source>Report/Interpretation</source>
        <translation>Report/Interpretation</translation>
    </message>
    <message>
        <source>Negative</source>
        <translation>Negative</translation>
    </message>
    <message>
        <source>Positive</source>
        <translation>Positive</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>Any</translation>
    </message>
    <message>
        <source>Indeterminate</source>
        <translation>Indeterminate</translation>
    </message>
    <message>
        <source>Mitogen minus Nil</source>
        <translation>Mitogen minus Nil</translation>
    </message>
    <message>
        <source>Tavrin results are interpreted as follows:</source>
        <translation>Tavrin results are interpreted as follows:</translation>
    </message>
    <message>
        <source>Diagnosing or excluding tuberculosis disease and judging the probability of latent infection require epidemiological, historical, medical and diagnostic findings to be considered together with Tavrin results.</source>
        <translation>Diagnosing or excluding tuberculosis disease and judging the probability of latent infection require epidemiological, historical, medical and diagnostic findings to be considered together with Tavrin results.</translation>
    </message>
    <message>
        <source>INVALID RUN – NOT FOR REPORTING</source>
        <translation>INVALID RUN – NOT FOR REPORTING</translation>
    </message>
    <message>
        <source>The results (%1, %2, %3) and the QC outcomes (Pass, Fail) are printed in English, as the exported result files write them; so are the reasons given for an invalid run.</source>
        <translation>The results (%1, %2, %3) and the QC outcomes (Pass, Fail) are printed in English, as the exported result files write them; so are the reasons given for an invalid run.</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>QC trend across runs (Westgard rules)</source>
        <translation>QC trend across runs (Westgard rules)</translation>
    </message>
    <message>
        <source>Results:</source>
        <translation>Results:</translation>
    </message>
    <message>
        <source>Audit trail entry:</source>
        <translation>Audit trail entry:</translation>
    </message>
    <message>
        <source>&lt;b&gt;Nil control must be ≤ 8.0 IU/mL and Mitogen - Nil must be ≥ 0.5 IU/mL OR TB1 - Nil or TB2 - Nil must be ≥ 0.35 IU/mL for a subject to have a valid Tavrin result.&lt;/b&gt;&lt;br&gt;&lt;br&gt;The kit has two TB Antigen tubes, TB1 and TB2. Either one at or above the cut-off makes the result POSITIVE; a NEGATIVE result needs both below it.&lt;br&gt;&lt;br&gt;The Nil tube shows the subject&apos;s background level of interferon-gamma, which is subtracted from the TB1, TB2 and Mitogen results. In clinical studies fewer than 0.25 % of subjects had a Nil level above 8.0 IU/mL.&lt;br&gt;&lt;br&gt;The cut-off of the test is 0.35 IU/mL above the Nil level, with TB1 or TB2 minus Nil at least 25 % of the Nil value; subjects at or above it are likely to be infected with &lt;i&gt;M. tuberculosis&lt;/i&gt;.&lt;br&gt;&lt;br&gt;The size of the level does not tell how far an infection has progressed, and a positive result alone does not mean active tuberculosis disease; other diagnostic procedures are needed for that.&lt;br&gt;&lt;br&gt;For details see &quot;Interpretation of Result&quot; in the package insert of the product.</source>
        <translation>&lt;b&gt;Nil control must be ≤ 8.0 IU/mL and Mitogen - Nil must be ≥ 0.5 IU/mL OR TB1 - Nil or TB2 - Nil must be ≥ 0.35 IU/mL for a subject to have a valid Tavrin result.&lt;/b&gt;&lt;br&gt;&lt;br&gt;The kit has two TB Antigen tubes, TB1 and TB2. Either one at or above the cut-off makes the result POSITIVE; a NEGATIVE result needs both below it.&lt;br&gt;&lt;br&gt;The Nil tube shows the subject's background level of interferon-gamma, which is subtracted from the TB1, TB2 and Mitogen results. In clinical studies fewer than 0.25 % of subjects had a Nil level above 8.0 IU/mL.&lt;br&gt;&lt;br&gt;The cut-off of the test is 0.35 IU/mL above the Nil level, with TB1 or TB2 minus Nil at least 25 % of the Nil value; subjects at or above it are likely to be infected with &lt;i&gt;M. tuberculosis&lt;/i&gt;.&lt;br&gt;&lt;br&gt;The size of the level does not tell how far an infection has progressed, and a positive result alone does not mean active tuberculosis disease; other diagnostic procedures are needed for that.&lt;br&gt;&lt;br&gt;For details see "Interpretation of Result" in the package insert of the product.</translation>
    </message>
    <message>
        <source>TB1 or TB2 minus Nil</source>
        <translation>TB1 or TB2 minus Nil</translation>
    </message>
</context>
<context>
    <name>TStdCalc</name>
    <message>
        <source>S1 mean OD below 0.600</source>
        <translation>S1 mean OD below 0.600</translation>
    </message>
    <message>
        <source>S1 CV above 15 %</source>
        <translation>S1 CV above 15 %</translation>
    </message>
    <message>
        <source>S2 CV above 15 %</source>
        <translation>S2 CV above 15 %</translation>
    </message>
    <message>
        <source>S3 replicates 0.040 OD or more apart</source>
        <translation>S3 replicates 0.040 OD or more apart</translation>
    </message>
    <message>
        <source>S4 replicates too far apart</source>
        <translation>S4 replicates too far apart</translation>
    </message>
    <message>
        <source>S4 mean OD above 0.150</source>
        <translation>S4 mean OD above 0.150</translation>
    </message>
    <message>
        <source>correlation coefficient 0.98 or below</source>
        <translation>correlation coefficient 0.98 or below</translation>
    </message>
</context>
<context>
    <name>TTestDocument</name>
    <message>
        <source>Untitled test</source>
        <translation>Untitled test</translation>
    </message>
    <message>
        <source>Edit well %1</source>
        <translation>Edit well %1</translation>
    </message>
    <message>
        <source>Edit values</source>
        <translation>Edit values</translation>
    </message>
    <message>
        <source>Rename subjects</source>
        <translation>Rename subjects</translation>
    </message>
    <message>
        <source>Change test properties</source>
        <translation>Change test properties</translation>
    </message>
    <message>
        <source>Replace plate</source>
        <translation>Replace plate</translation>
    </message>
    <message>
        <source>Change layout</source>
        <translation>Change layout</translation>
    </message>
    <message>
        <source>The current test has changes that are not saved. Save them first?</source>
        <translation>The current test has changes that are not saved. Save them first?</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>Write-in test</source>
        <translation>Write-in test</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Import plate reader file</source>
        <translation>Import plate reader file</translation>
    </message>
    <message>
        <source>No plate was found on the clipboard.</source>
        <translation>No plate was found on the clipboard.</translation>
    </message>
    <message>
        <source>No plate was found in %1.</source>
        <translation>No plate was found in %1.</translation>
    </message>
    <message>
        <source>Tavrin looks for the 8 rows of a plate: 8 lines of values, a grid labelled A–H and 1–12, or a list of wells, in a text file or an .xlsx workbook.</source>
        <translation>Tavrin looks for the 8 rows of a plate: 8 lines of values, a grid labelled A–H and 1–12, or a list of wells, in a text file or an .xlsx workbook.</translation>
    </message>
    <message>
        <source>Imported from %1: %2</source>
        <translation>Imported from %1: %2</translation>
    </message>
    <message>
        <source>Pasted: %1</source>
        <translation>Pasted: %1</translation>
    </message>
    <message>
        <source>read on %1; the test date %2 that was given stays</source>
        <translation>read on %1; the test date %2 that was given stays</translation>
    </message>
    <message>
        <source>read on %1, taken as the test date</source>
        <translation>read on %1, taken as the test date</translation>
    </message>
    <message>
        <source>Load layout</source>
        <translation>Load layout</translation>
    </message>
    <message>
        <source>Default layout</source>
        <translation>Default layout</translation>
    </message>
    <message>
        <source>These results were released. Changing them (%1) makes an amendment: the test has to be calculated and released again, and the laboratory system then receives the new results as a correction. Why are they changed?</source>
        <translation>These results were released. Changing them (%1) makes an amendment: the test has to be calculated and released again, and the laboratory system then receives the new results as a correction. Why are they changed?</translation>
    </message>
    <message>
        <source>Import names</source>
        <translation>Import names</translation>
    </message>
    <message>
        <source>The results cannot be released:</source>
        <translation>The results cannot be released:</translation>
    </message>
    <message>
        <source>This test was calculated. Why is it changed (%1)? The reason is kept in the audit trail with the change.</source>
        <translation>This test was calculated. Why is it changed (%1)? The reason is kept in the audit trail with the change.</translation>
    </message>
    <message>
        <source>This test was calculated. Why is the step &quot;%1&quot; undone? The reason is kept in the audit trail with the change.</source>
        <translation>This test was calculated. Why is the step "%1" undone? The reason is kept in the audit trail with the change.</translation>
    </message>
    <message>
        <source>This test was calculated. Why is the step &quot;%1&quot; done again? The reason is kept in the audit trail with the change.</source>
        <translation>This test was calculated. Why is the step "%1" done again? The reason is kept in the audit trail with the change.</translation>
    </message>
    <message>
        <source>The release cannot be reviewed:</source>
        <translation>The release cannot be reviewed:</translation>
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
    <message>
        <source>Valid ELISA test run.</source>
        <translation>Valid ELISA test run.</translation>
    </message>
    <message>
        <source>&lt;B&gt;Warning:&lt;/B&gt; QC Criteria not met. Refer to the Package Insert; &quot;Quality Control of Test&quot;. ELISA is invalid and must be repeated.</source>
        <translation>&lt;B&gt;Warning:&lt;/B&gt; QC Criteria not met. Refer to the Package Insert; "Quality Control of Test". ELISA is invalid and must be repeated.</translation>
    </message>
</context>
<context>
    <name>TvAbout</name>
    <message>
        <source>Release: </source>
        <translation>Release: </translation>
    </message>
    <message>
        <source>Build: </source>
        <translation>Build: </translation>
    </message>
    <message>
        <source>About Tavrin</source>
        <translation>About Tavrin</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Tavrin

Version %1
A report tool for interferon-gamma release assays.</source>
        <translation>Tavrin

Version %1
A report tool for interferon-gamma release assays.</translation>
    </message>
</context>
<context>
    <name>TvCalcMtrl</name>
    <message>
        <source>In-Tube(Nil, Antigen)</source>
        <translation>In-Tube(Nil, Antigen)</translation>
    </message>
    <message>
        <source>In-Tube(Nil, Antigen, Mitogen)</source>
        <translation>In-Tube(Nil, Antigen, Mitogen)</translation>
    </message>
    <message>
        <source>Subject ID</source>
        <translation>Subject ID</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>INVALID RUN – NOT FOR REPORTING</source>
        <translation>INVALID RUN – NOT FOR REPORTING</translation>
    </message>
    <message>
        <source>The run failed its quality control; these values are for troubleshooting only.</source>
        <translation>The run failed its quality control; these values are for troubleshooting only.</translation>
    </message>
    <message>
        <source>Results, two-tube kit</source>
        <translation>Results, two-tube kit</translation>
    </message>
    <message>
        <source>Results, three-tube kit</source>
        <translation>Results, three-tube kit</translation>
    </message>
    <message>
        <source>One row per subject: its ID, each tube in IU/mL, the differences to Nil and the result. The arrow keys move from cell to cell.</source>
        <translation>One row per subject: its ID, each tube in IU/mL, the differences to Nil and the result. The arrow keys move from cell to cell.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>In-Tube(Nil, TB1, TB2, Mitogen)</source>
        <translation>In-Tube(Nil, TB1, TB2, Mitogen)</translation>
    </message>
    <message>
        <source>Results, four-tube kit</source>
        <translation>Results, four-tube kit</translation>
    </message>
</context>
<context>
    <name>TvCalcStd</name>
    <message>
        <source>Intercept:</source>
        <translation>Intercept:</translation>
    </message>
    <message>
        <source>Slope:</source>
        <translation>Slope:</translation>
    </message>
    <message>
        <source>Correlation Coefficient:</source>
        <translation>Correlation Coefficient:</translation>
    </message>
    <message>
        <source>Conc</source>
        <translation>Conc</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>%CV</source>
        <translation>%CV</translation>
    </message>
    <message>
        <source>QC Result</source>
        <translation>QC Result</translation>
    </message>
    <message>
        <source>Calculated Plots:</source>
        <translation>Calculated Plots:</translation>
    </message>
    <message>
        <source>ln concentration (IU/mL)</source>
        <translation>ln concentration (IU/mL)</translation>
    </message>
    <message>
        <source>ln OD</source>
        <translation>ln OD</translation>
    </message>
    <message>
        <source>Standards</source>
        <translation>Standards</translation>
    </message>
    <message>
        <source>S1 to S4: concentration, mean OD, CV and the QC result, Pass or Fail, of each standard.</source>
        <translation>S1 to S4: concentration, mean OD, CV and the QC result, Pass or Fail, of each standard.</translation>
    </message>
    <message>
        <source>Standard curve</source>
        <translation>Standard curve</translation>
    </message>
    <message>
        <source>The means of S1 to S3 against their concentrations on log scales, with the fitted line.</source>
        <translation>The means of S1 to S3 against their concentrations on log scales, with the fitted line.</translation>
    </message>
    <message>
        <source>%1, %2: %3</source>
        <translation>%1, %2: %3</translation>
    </message>
</context>
<context>
    <name>TvHelp</name>
    <message>
        <source>The manual is not installed: %1 is missing.</source>
        <translation>The manual is not installed: %1 is missing.</translation>
    </message>
    <message>
        <source>Tavrin Manual</source>
        <translation>Tavrin Manual</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Look for a word of the index</source>
        <translation>Look for a word of the index</translation>
    </message>
    <message>
        <source>Look for</source>
        <translation>Look for</translation>
    </message>
    <message>
        <source>Manual page</source>
        <translation>Manual page</translation>
    </message>
    <message>
        <source>First page of results</source>
        <translation>First page of results</translation>
    </message>
    <message>
        <source>Previous page of results</source>
        <translation>Previous page of results</translation>
    </message>
    <message>
        <source>Next page of results</source>
        <translation>Next page of results</translation>
    </message>
    <message>
        <source>Last page of results</source>
        <translation>Last page of results</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
</context>
<context>
    <name>TvHistory</name>
    <message>
        <source>Run date</source>
        <translation>Run date</translation>
    </message>
    <message>
        <source>Run number</source>
        <translation>Run number</translation>
    </message>
    <message>
        <source>Kit batch</source>
        <translation>Kit batch</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Kit</source>
        <translation>Kit</translation>
    </message>
    <message>
        <source>QC</source>
        <translation>QC</translation>
    </message>
    <message>
        <source>r</source>
        <translation>r</translation>
    </message>
    <message>
        <source>Subjects</source>
        <translation>Subjects</translation>
    </message>
    <message>
        <source>QC trend</source>
        <translation>QC trend</translation>
    </message>
    <message>
        <source>Calculated</source>
        <translation>Calculated</translation>
    </message>
    <message>
        <source>By</source>
        <translation>By</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>#</source>
        <translation>#</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>User</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Machine</source>
        <translation>Machine</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>Any</translation>
    </message>
    <message>
        <source>Valid runs</source>
        <translation>Valid runs</translation>
    </message>
    <message>
        <source>Invalid runs</source>
        <translation>Invalid runs</translation>
    </message>
    <message>
        <source>With a POSITIVE subject</source>
        <translation>With a POSITIVE subject</translation>
    </message>
    <message>
        <source>With an INDETERMINATE subject</source>
        <translation>With an INDETERMINATE subject</translation>
    </message>
    <message>
        <source>With a QC trend rule broken</source>
        <translation>With a QC trend rule broken</translation>
    </message>
    <message>
        <source>Export the runs</source>
        <translation>Export the runs</translation>
    </message>
    <message>
        <source>Run History</source>
        <translation>Run History</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation>Runs</translation>
    </message>
    <message>
        <source>QC Trends</source>
        <translation>QC Trends</translation>
    </message>
    <message>
        <source>Audit Trail</source>
        <translation>Audit Trail</translation>
    </message>
    <message>
        <source>History: %1</source>
        <translation>History: %1</translation>
    </message>
    <message>
        <source>From</source>
        <translation>From</translation>
    </message>
    <message>
        <source>To</source>
        <translation>To</translation>
    </message>
    <message>
        <source>Kit batch:</source>
        <translation>Kit batch:</translation>
    </message>
    <message>
        <source>Operator:</source>
        <translation>Operator:</translation>
    </message>
    <message>
        <source>Result:</source>
        <translation>Result:</translation>
    </message>
    <message>
        <source>&amp;Open Test</source>
        <translation>&amp;Open Test</translation>
    </message>
    <message>
        <source>&amp;Export CSV...</source>
        <translation>&amp;Export CSV...</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Refresh</translation>
    </message>
    <message>
        <source>Target mean</source>
        <translation>Target mean</translation>
    </message>
    <message>
        <source>SD</source>
        <translation>SD</translation>
    </message>
    <message>
        <source>&amp;Set Targets by Hand</source>
        <translation>&amp;Set Targets by Hand</translation>
    </message>
    <message>
        <source>Use the &amp;Baseline</source>
        <translation>Use the &amp;Baseline</translation>
    </message>
    <message>
        <source>Only the current test</source>
        <translation>Only the current test</translation>
    </message>
    <message>
        <source>&amp;Verify Chain</source>
        <translation>&amp;Verify Chain</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>The run history cannot be read: %1</source>
        <translation>The run history cannot be read: %1</translation>
    </message>
    <message>
        <source>Valid</source>
        <translation>Valid</translation>
    </message>
    <message>
        <source>Invalid: %1</source>
        <translation>Invalid: %1</translation>
    </message>
    <message>
        <source>%1 (%2 positive)</source>
        <translation>%1 (%2 positive)</translation>
    </message>
    <message>
        <source>This run was calculated from a test that had not been saved; there is no file to open.</source>
        <translation>This run was calculated from a test that had not been saved; there is no file to open.</translation>
    </message>
    <message>
        <source>The test file of this run is no longer there:
%1</source>
        <translation>The test file of this run is no longer there:
%1</translation>
    </message>
    <message>
        <source>The file has changed since this run was calculated from it:
%1

Open it anyway?</source>
        <translation>The file has changed since this run was calculated from it:
%1

Open it anyway?</translation>
    </message>
    <message>
        <source>by hand</source>
        <translation>by hand</translation>
    </message>
    <message>
        <source>first %1 runs</source>
        <translation>first %1 runs</translation>
    </message>
    <message>
        <source>%1 of %2 runs</source>
        <translation>%1 of %2 runs</translation>
    </message>
    <message>
        <source>No run with a kit batch number has been recorded yet.</source>
        <translation>No run with a kit batch number has been recorded yet.</translation>
    </message>
    <message>
        <source>%1 runs; targets from the first %2 valid runs of the batch unless set by hand.</source>
        <translation>%1 runs; targets from the first %2 valid runs of the batch unless set by hand.</translation>
    </message>
    <message>
        <source>%1: target %2, SD %3</source>
        <translation>%1: target %2, SD %3</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>%1: give the target mean and an SD above zero as numbers.</source>
        <translation>%1: give the target mean and an SD above zero as numbers.</translation>
    </message>
    <message>
        <source>The audit trail is intact: %1 entries.</source>
        <translation>The audit trail is intact: %1 entries.</translation>
    </message>
    <message>
        <source>The audit trail is broken at entry %1: %2</source>
        <translation>The audit trail is broken at entry %1: %2</translation>
    </message>
    <message>
        <source>Runs from</source>
        <translation>Runs from</translation>
    </message>
    <message>
        <source>Runs to</source>
        <translation>Runs to</translation>
    </message>
    <message>
        <source>QC targets</source>
        <translation>QC targets</translation>
    </message>
    <message>
        <source>Westgard notes</source>
        <translation>Westgard notes</translation>
    </message>
    <message>
        <source>Audit trail</source>
        <translation>Audit trail</translation>
    </message>
    <message>
        <source>Runs waiting on this computer until the store takes them: %1</source>
        <translation>Runs waiting on this computer until the store takes them: %1</translation>
    </message>
    <message>
        <source>The runs waiting on this computer cannot be read: %1</source>
        <translation>The runs waiting on this computer cannot be read: %1</translation>
    </message>
    <message>
        <source>%1, waiting on this computer: not yet in the store</source>
        <translation>%1, waiting on this computer: not yet in the store</translation>
    </message>
    <message>
        <source>The targets are as they were set: nothing changed.</source>
        <translation>The targets are as they were set: nothing changed.</translation>
    </message>
    <message>
        <source>Targets set by hand replace those of the baseline runs of %1 and decide which runs the Westgard rules flag. The audit trail keeps the change with its reason. Why are they changed?</source>
        <translation>Targets set by hand replace those of the baseline runs of %1 and decide which runs the Westgard rules flag. The audit trail keeps the change with its reason. Why are they changed?</translation>
    </message>
    <message>
        <source>The targets of %1 set by hand are removed, and the baseline runs give them again. The audit trail keeps the change with its reason. Why?</source>
        <translation>The targets of %1 set by hand are removed, and the baseline runs give them again. The audit trail keeps the change with its reason. Why?</translation>
    </message>
    <message>
        <source>%1 (version %2)</source>
        <translation>%1 (version %2)</translation>
    </message>
    <message>
        <source>Earlier versions of this run:</source>
        <translation>Earlier versions of this run:</translation>
    </message>
    <message>
        <source>Invalid</source>
        <translation>Invalid</translation>
    </message>
</context>
<context>
    <name>TvHistoryLink</name>
    <message>
        <source>Run history offline – kept locally</source>
        <translation>Run history offline – kept locally</translation>
    </message>
    <message>
        <source>The run history cannot be reached:
%1

Tavrin keeps working. Runs and audit entries are kept on this computer and sent when the history is back.</source>
        <translation>The run history cannot be reached:
%1

Tavrin keeps working. Runs and audit entries are kept on this computer and sent when the history is back.</translation>
    </message>
    <message>
        <source>The run history is back; %1 kept entries were sent.</source>
        <translation>The run history is back; %1 kept entries were sent.</translation>
    </message>
    <message>
        <source>QC trend: checking…</source>
        <translation>QC trend: checking…</translation>
    </message>
    <message>
        <source>… and %1 more; see Run History, QC Trends.</source>
        <translation>… and %1 more; see Run History, QC Trends.</translation>
    </message>
    <message>
        <source>Run history offline – NOT kept</source>
        <translation>Run history offline – NOT kept</translation>
    </message>
    <message>
        <source>The run history cannot be reached, and this computer cannot keep its entries either:
%1

Runs and audit entries are held only until Tavrin is closed. Keep Tavrin open, and free space in your data folder or bring the history store back.</source>
        <translation>The run history cannot be reached, and this computer cannot keep its entries either:
%1

Runs and audit entries are held only until Tavrin is closed. Keep Tavrin open, and free space in your data folder or bring the history store back.</translation>
    </message>
    <message>
        <source>The release is in the audit trail, but its anchor could not be written to the anchor folder:
%1

Tell the person who looks after the audit trail.</source>
        <translation>The release is in the audit trail, but its anchor could not be written to the anchor folder:
%1

Tell the person who looks after the audit trail.</translation>
    </message>
</context>
<context>
    <name>TvHistoryOptions</name>
    <message>
        <source>On this computer</source>
        <translation>On this computer</translation>
    </message>
    <message>
        <source>In the lab&apos;s shared PostgreSQL database</source>
        <translation>In the lab's shared PostgreSQL database</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>Host:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Database:</source>
        <translation>Database:</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>User:</translation>
    </message>
    <message>
        <source>Connection settings:</source>
        <translation>Connection settings:</translation>
    </message>
    <message>
        <source>QC targets from the first valid runs of a batch:</source>
        <translation>QC targets from the first valid runs of a batch:</translation>
    </message>
    <message>
        <source>Tavrin stores no password: PostgreSQL takes it from the user&apos;s .pgpass file or a service file. TLS settings (sslmode, sslrootcert, ...) are passed on as entered.</source>
        <translation>Tavrin stores no password: PostgreSQL takes it from the user's .pgpass file or a service file. TLS settings (sslmode, sslrootcert, ...) are passed on as entered.</translation>
    </message>
    <message>
        <source>&amp;Test Connection</source>
        <translation>&amp;Test Connection</translation>
    </message>
    <message>
        <source>Connected; the history&apos;s schema is version %1.</source>
        <translation>Connected; the history's schema is version %1.</translation>
    </message>
    <message>
        <source>Where the run history is kept</source>
        <translation>Where the run history is kept</translation>
    </message>
    <message>
        <source>Anchor each release in the folder:</source>
        <translation>Anchor each release in the folder:</translation>
    </message>
    <message>
        <source>none (a folder the history&apos;s users cannot change, e.g. on a server)</source>
        <translation>none (a folder the history's users cannot change, e.g. on a server)</translation>
    </message>
    <message>
        <source>&amp;Browse…</source>
        <translation>&amp;Browse…</translation>
    </message>
    <message>
        <source>The anchor folder %1 does not exist or cannot be written.</source>
        <translation>The anchor folder %1 does not exist or cannot be written.</translation>
    </message>
</context>
<context>
    <name>TvI18n</name>
    <message>
        <source>Language:</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>Date format:</source>
        <translation>Date format:</translation>
    </message>
</context>
<context>
    <name>TvLisOptions</name>
    <message>
        <source>Test (universal service ID)</source>
        <translation>Test (universal service ID)</translation>
    </message>
    <message>
        <source>Interpretation</source>
        <translation>Interpretation</translation>
    </message>
    <message>
        <source>TB Ag-Nil</source>
        <translation>TB Ag-Nil</translation>
    </message>
    <message>
        <source>Mitogen-Nil</source>
        <translation>Mitogen-Nil</translation>
    </message>
    <message>
        <source>Nil</source>
        <translation>Nil</translation>
    </message>
    <message>
        <source>Result POSITIVE</source>
        <translation>Result POSITIVE</translation>
    </message>
    <message>
        <source>Result NEGATIVE</source>
        <translation>Result NEGATIVE</translation>
    </message>
    <message>
        <source>Result INDETERMINATE</source>
        <translation>Result INDETERMINATE</translation>
    </message>
    <message>
        <source>Sending application:</source>
        <translation>Sending application:</translation>
    </message>
    <message>
        <source>Sending facility:</source>
        <translation>Sending facility:</translation>
    </message>
    <message>
        <source>Receiving application:</source>
        <translation>Receiving application:</translation>
    </message>
    <message>
        <source>Receiving facility:</source>
        <translation>Receiving facility:</translation>
    </message>
    <message>
        <source>Where the results go</source>
        <translation>Where the results go</translation>
    </message>
    <message>
        <source>Into a folder the laboratory system watches (one .hl7 file per result)</source>
        <translation>Into a folder the laboratory system watches (one .hl7 file per result)</translation>
    </message>
    <message>
        <source>To the laboratory system over the network (HL7 over MLLP/TCP)</source>
        <translation>To the laboratory system over the network (HL7 over MLLP/TCP)</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Browse…</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>Host:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Time-out (seconds):</source>
        <translation>Time-out (seconds):</translation>
    </message>
    <message>
        <source>Message header</source>
        <translation>Message header</translation>
    </message>
    <message>
        <source>Codes of the laboratory</source>
        <translation>Codes of the laboratory</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Coding system</source>
        <translation>Coding system</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist.</source>
        <translation>The folder "%1" does not exist.</translation>
    </message>
    <message>
        <source>The sending application names Tavrin to the laboratory system; it cannot be empty.</source>
        <translation>The sending application names Tavrin to the laboratory system; it cannot be empty.</translation>
    </message>
    <message>
        <source>The code and the coding system of &quot;%1&quot; cannot be empty.</source>
        <translation>The code and the coding system of "%1" cannot be empty.</translation>
    </message>
    <message>
        <source>TB1-Nil (four tubes)</source>
        <translation>TB1-Nil (four tubes)</translation>
    </message>
    <message>
        <source>TB2-Nil (four tubes)</source>
        <translation>TB2-Nil (four tubes)</translation>
    </message>
</context>
<context>
    <name>TvLisReport</name>
    <message>
        <source>Sent</source>
        <translation>Sent</translation>
    </message>
    <message>
        <source>Refused</source>
        <translation>Refused</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>Not sent</translation>
    </message>
    <message>
        <source>Sent to LIS</source>
        <translation>Sent to LIS</translation>
    </message>
    <message>
        <source>Results of test %1 to %2</source>
        <translation>Results of test %1 to %2</translation>
    </message>
    <message>
        <source>Sent: %1    Refused: %2    Not sent: %3</source>
        <translation>Sent: %1    Refused: %2    Not sent: %3</translation>
    </message>
    <message>
        <source>Nothing was sent:</source>
        <translation>Nothing was sent:</translation>
    </message>
    <message>
        <source>Subject ID</source>
        <translation>Subject ID</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Outcome</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>accepted (%1)</source>
        <translation>accepted (%1)</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Sending the results of test %1 to %2 …</source>
        <translation>Sending the results of test %1 to %2 …</translation>
    </message>
    <message>
        <source>Received</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>Delivery unknown</source>
        <translation>Delivery unknown</translation>
    </message>
    <message>
        <source>Received: %1</source>
        <translation>Received: %1</translation>
    </message>
    <message>
        <source>Delivery unknown: %1</source>
        <translation>Delivery unknown: %1</translation>
    </message>
    <message>
        <source>taken for processing (CA); the laboratory system checks it later</source>
        <translation>taken for processing (CA); the laboratory system checks it later</translation>
    </message>
    <message>
        <source>sent, but no answer came: the laboratory system may have it. Send again the results that did not arrive: the same message goes, so it cannot be taken twice.</source>
        <translation>sent, but no answer came: the laboratory system may have it. Send again the results that did not arrive: the same message goes, so it cannot be taken twice.</translation>
    </message>
</context>
<context>
    <name>TvMain</name>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Open an existing Test.</source>
        <translation>Open an existing Test.</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Save the current test.</source>
        <translation>Save the current test.</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>Save &amp;As</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>Saves test under another name.</source>
        <translation>Saves test under another name.</translation>
    </message>
    <message>
        <source>Clear all cells</source>
        <translation>Clear all cells</translation>
    </message>
    <message>
        <source>The contents of all cells are cleared.</source>
        <translation>The contents of all cells are cleared.</translation>
    </message>
    <message>
        <source>O&amp;ption</source>
        <translation>O&amp;ption</translation>
    </message>
    <message>
        <source>Change options</source>
        <translation>Change options</translation>
    </message>
    <message>
        <source>Abou&amp;t</source>
        <translation>Abou&amp;t</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Insert clipboard contents</source>
        <translation>Insert clipboard contents</translation>
    </message>
    <message>
        <source>Shows the properties of the current test.</source>
        <translation>Shows the properties of the current test.</translation>
    </message>
    <message>
        <source>&amp;New Test</source>
        <translation>&amp;New Test</translation>
    </message>
    <message>
        <source>Create new test</source>
        <translation>Create new test</translation>
    </message>
    <message>
        <source>Enter the test manually</source>
        <translation>Enter the test manually</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Default Format</source>
        <translation>Default Format</translation>
    </message>
    <message>
        <source>Converts a cells to a table with its format.</source>
        <translation>Converts a cells to a table with its format.</translation>
    </message>
    <message>
        <source>Converts a cells to a table with its own format.</source>
        <translation>Converts a cells to a table with its own format.</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>Analyze</translation>
    </message>
    <message>
        <source>To CSV File</source>
        <translation>To CSV File</translation>
    </message>
    <message>
        <source>Test Date</source>
        <translation>Test Date</translation>
    </message>
    <message>
        <source>Test number</source>
        <translation>Test number</translation>
    </message>
    <message>
        <source>Kit-Batch number</source>
        <translation>Kit-Batch number</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Analyze Result</source>
        <translation>Analyze Result</translation>
    </message>
    <message>
        <source>No properties have been defined.</source>
        <translation>No properties have been defined.</translation>
    </message>
    <message>
        <source>Click here to edit.</source>
        <translation>Click here to edit.</translation>
    </message>
    <message>
        <source>ver</source>
        <translation>ver</translation>
    </message>
    <message>
        <source>The copy of Tavrin that was running had an unsaved test. It was saved to
%1

Open it now?</source>
        <translation>The copy of Tavrin that was running had an unsaved test. It was saved to
%1

Open it now?</translation>
    </message>
    <message>
        <source>The copy of Tavrin that was running had an unsaved test, and it could not be saved:
%1</source>
        <translation>The copy of Tavrin that was running had an unsaved test, and it could not be saved:
%1</translation>
    </message>
    <message>
        <source>&amp;Clear All</source>
        <translation>&amp;Clear All</translation>
    </message>
    <message>
        <source>&amp;Corvane</source>
        <translation>&amp;Corvane</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>Propert&amp;y</source>
        <translation>Propert&amp;y</translation>
    </message>
    <message>
        <source>&amp;Write-in test</source>
        <translation>&amp;Write-in test</translation>
    </message>
    <message>
        <source>In-Tube (Nil, Antigen, &amp;Mitogen)</source>
        <translation>In-Tube (Nil, Antigen, &amp;Mitogen)</translation>
    </message>
    <message>
        <source>In-Tube (Nil, &amp;Antigen)</source>
        <translation>In-Tube (Nil, &amp;Antigen)</translation>
    </message>
    <message>
        <source>Ma&amp;nual</source>
        <translation>Ma&amp;nual</translation>
    </message>
    <message>
        <source>&amp;Load</source>
        <translation>&amp;Load</translation>
    </message>
    <message>
        <source>&amp;View Names</source>
        <translation>&amp;View Names</translation>
    </message>
    <message>
        <source>&amp;Calculate</source>
        <translation>&amp;Calculate</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Result Export</source>
        <translation>&amp;Result Export</translation>
    </message>
    <message>
        <source>To &amp;Clipboard</source>
        <translation>To &amp;Clipboard</translation>
    </message>
    <message>
        <source>To C&amp;SV File</source>
        <translation>To C&amp;SV File</translation>
    </message>
    <message>
        <source>Export &amp;Data</source>
        <translation>Export &amp;Data</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Undo %1</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Redo %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>F&amp;ormat</source>
        <translation>F&amp;ormat</translation>
    </message>
    <message>
        <source>&amp;Analyze</source>
        <translation>&amp;Analyze</translation>
    </message>
    <message>
        <source>&amp;Report</source>
        <translation>&amp;Report</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Rename subjects</source>
        <translation>Rename subjects</translation>
    </message>
    <message>
        <source>The copy of Tavrin that was running had an unsaved test. It was saved to
%1</source>
        <translation>The copy of Tavrin that was running had an unsaved test. It was saved to
%1</translation>
    </message>
    <message>
        <source>&amp;Import plate reader file…</source>
        <translation>&amp;Import plate reader file…</translation>
    </message>
    <message>
        <source>Import plate reader file</source>
        <translation>Import plate reader file</translation>
    </message>
    <message>
        <source>Takes the plate from a plate reader&apos;s export (text or .xlsx). You can also drop the file on the window.</source>
        <translation>Takes the plate from a plate reader's export (text or .xlsx). You can also drop the file on the window.</translation>
    </message>
    <message>
        <source>Send to &amp;LIS</source>
        <translation>Send to &amp;LIS</translation>
    </message>
    <message>
        <source>Send to LIS</source>
        <translation>Send to LIS</translation>
    </message>
    <message>
        <source>Sends the results to the laboratory information system.</source>
        <translation>Sends the results to the laboratory information system.</translation>
    </message>
    <message>
        <source>Plate reader export (*.csv, *.txt, *.xlsx)</source>
        <translation>Plate reader export (*.csv, *.txt, *.xlsx)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Drop one file at a time: a plate reader&apos;s export, or a saved test.</source>
        <translation>Drop one file at a time: a plate reader's export, or a saved test.</translation>
    </message>
    <message>
        <source>This test does not meet its QC criteria. Its results are not sent to the laboratory system.</source>
        <translation>This test does not meet its QC criteria. Its results are not sent to the laboratory system.</translation>
    </message>
    <message>
        <source>The test has no test number. Enter it in the test&apos;s properties, then send the results.</source>
        <translation>The test has no test number. Enter it in the test's properties, then send the results.</translation>
    </message>
    <message>
        <source>The results cannot be sent.</source>
        <translation>The results cannot be sent.</translation>
    </message>
    <message>
        <source>No subject of this test has a result to send.</source>
        <translation>No subject of this test has a result to send.</translation>
    </message>
    <message>
        <source>No laboratory system is set up yet. Choose where the results go in Option, on the page &quot;Laboratory system&quot;.</source>
        <translation>No laboratory system is set up yet. Choose where the results go in Option, on the page "Laboratory system".</translation>
    </message>
    <message>
        <source>The log of the results sent cannot be read, so a second sending could not be recognised. Nothing was sent.</source>
        <translation>The log of the results sent cannot be read, so a second sending could not be recognised. Nothing was sent.</translation>
    </message>
    <message>
        <source>Other results of test %1 were sent before (last on %2). Send these results as well?</source>
        <translation>Other results of test %1 were sent before (last on %2). Send these results as well?</translation>
    </message>
    <message>
        <source>Run &amp;History...</source>
        <translation>Run &amp;History...</translation>
    </message>
    <message>
        <source>The runs calculated so far, their QC trends and the audit trail.</source>
        <translation>The runs calculated so far, their QC trends and the audit trail.</translation>
    </message>
    <message>
        <source>QC &amp;Trends...</source>
        <translation>QC &amp;Trends...</translation>
    </message>
    <message>
        <source>Levey-Jennings charts of the standards per kit batch.</source>
        <translation>Levey-Jennings charts of the standards per kit batch.</translation>
    </message>
    <message>
        <source>INVALID RUN – NOT FOR REPORTING</source>
        <translation>INVALID RUN – NOT FOR REPORTING</translation>
    </message>
    <message>
        <source>The run failed its quality control: %1.</source>
        <translation>The run failed its quality control: %1.</translation>
    </message>
    <message>
        <source>&amp;Import Names List...</source>
        <translation>&amp;Import Names List...</translation>
    </message>
    <message>
        <source>Names the subjects from a worklist file (CSV or tab-separated).</source>
        <translation>Names the subjects from a worklist file (CSV or tab-separated).</translation>
    </message>
    <message>
        <source>Pas&amp;te Names List</source>
        <translation>Pas&amp;te Names List</translation>
    </message>
    <message>
        <source>Names the subjects from a worklist copied to the clipboard.</source>
        <translation>Names the subjects from a worklist copied to the clipboard.</translation>
    </message>
    <message>
        <source>&amp;Release Results...</source>
        <translation>&amp;Release Results...</translation>
    </message>
    <message>
        <source>Releases the results: only released results are sent or reported as final.</source>
        <translation>Releases the results: only released results are sent or reported as final.</translation>
    </message>
    <message>
        <source>Import Names List</source>
        <translation>Import Names List</translation>
    </message>
    <message>
        <source>Worklists (*.csv;*.tsv;*.txt)</source>
        <translation>Worklists (*.csv;*.tsv;*.txt)</translation>
    </message>
    <message>
        <source>All files (*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too large for a worklist.</source>
        <translation>"%1" is too large for a worklist.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read: %2</source>
        <translation>"%1" cannot be read: %2</translation>
    </message>
    <message>
        <source>The results cannot be released:</source>
        <translation>The results cannot be released:</translation>
    </message>
    <message>
        <source>The QC trend rejects this run:
%1

Its results are released only with a written reason, which the audit trail keeps. Why are they released?</source>
        <translation>The QC trend rejects this run:
%1

Its results are released only with a written reason, which the audit trail keeps. Why are they released?</translation>
    </message>
    <message>
        <source>The results are not released yet. Release them and send them?</source>
        <translation>The results are not released yet. Release them and send them?</translation>
    </message>
    <message>
        <source>%1 of %2 results of test %3 did not arrive or got no answer (last sent on %4). Send those again?</source>
        <translation>%1 of %2 results of test %3 did not arrive or got no answer (last sent on %4). Send those again?</translation>
    </message>
    <message>
        <source>The results of test %1 were sent before (last on %2). Send the whole test again?</source>
        <translation>The results of test %1 were sent before (last on %2). Send the whole test again?</translation>
    </message>
    <message>
        <source>&amp;Manual</source>
        <translation>&amp;Manual</translation>
    </message>
    <message>
        <source>Opens the manual at the page of what you are working on.</source>
        <translation>Opens the manual at the page of what you are working on.</translation>
    </message>
    <message>
        <source>Release of the results of run %1</source>
        <translation>Release of the results of run %1</translation>
    </message>
    <message>
        <source>Release of the amended results of run %1 (correction %2)</source>
        <translation>Release of the amended results of run %1 (correction %2)</translation>
    </message>
    <message>
        <source>Re&amp;view Release...</source>
        <translation>Re&amp;view Release...</translation>
    </message>
    <message>
        <source>A second person reviews the released results and signs the review with their own account.</source>
        <translation>A second person reviews the released results and signs the review with their own account.</translation>
    </message>
    <message>
        <source>Review of the results of run %1, released by %2</source>
        <translation>Review of the results of run %1, released by %2</translation>
    </message>
    <message>
        <source>Review of the amended results of run %1 (correction %2), released by %3</source>
        <translation>Review of the amended results of run %1 (correction %2), released by %3</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>amended, not released</source>
        <translation>amended, not released</translation>
    </message>
    <message>
        <source>released, reviewed</source>
        <translation>released, reviewed</translation>
    </message>
    <message>
        <source>released</source>
        <translation>released</translation>
    </message>
    <message>
        <source>not released</source>
        <translation>not released</translation>
    </message>
    <message>
        <source>In-Tube (Nil, TB&amp;1, TB2, Mitogen)</source>
        <translation>In-Tube (Nil, TB&amp;1, TB2, Mitogen)</translation>
    </message>
</context>
<context>
    <name>TvOption</name>
    <message>
        <source>Tavrin Option</source>
        <translation>Tavrin Option</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Laboratory system</source>
        <translation>Laboratory system</translation>
    </message>
    <message>
        <source>Run history</source>
        <translation>Run history</translation>
    </message>
</context>
<context>
    <name>TvPlateImport</name>
    <message>
        <source>Import plate reader file</source>
        <translation>Import plate reader file</translation>
    </message>
    <message>
        <source>Paste plate</source>
        <translation>Paste plate</translation>
    </message>
    <message>
        <source>the clipboard</source>
        <translation>the clipboard</translation>
    </message>
    <message>
        <source>%1 plate blocks were found in %2. Choose the one to take; the suggested one is chosen.</source>
        <translation>%1 plate blocks were found in %2. Choose the one to take; the suggested one is chosen.</translation>
    </message>
    <message>
        <source>This plate was found in %1.</source>
        <translation>This plate was found in %1.</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Block</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Found at</source>
        <translation>Found at</translation>
    </message>
    <message>
        <source>Lines 1–8</source>
        <translation>Lines 1–8</translation>
    </message>
    <message>
        <source>(suggested)</source>
        <translation>(suggested)</translation>
    </message>
    <message>
        <source>blocks %1 and %2</source>
        <translation>blocks %1 and %2</translation>
    </message>
    <message>
        <source>sheet %1, row %2</source>
        <translation>sheet %1, row %2</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>line %1</translation>
    </message>
    <message>
        <source>The wells as they will be taken:</source>
        <translation>The wells as they will be taken:</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Import</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Read on %1</source>
        <translation>Read on %1</translation>
    </message>
    <message>
        <source>Not taken from the file:</source>
        <translation>Not taken from the file:</translation>
    </message>
    <message>
        <source>Taken: %1</source>
        <translation>Taken: %1</translation>
    </message>
    <message>
        <source>%1 plate blocks were found in %2. None is suggested: choose the one to take.</source>
        <translation>%1 plate blocks were found in %2. None is suggested: choose the one to take.</translation>
    </message>
    <message>
        <source>This plate was found in %1. It is not suggested: choose it to take it.</source>
        <translation>This plate was found in %1. It is not suggested: choose it to take it.</translation>
    </message>
    <message>
        <source>… and %1 more</source>
        <translation>… and %1 more</translation>
    </message>
    <message>
        <source>Reader&apos;s header: %1</source>
        <translation>Reader's header: %1</translation>
    </message>
</context>
<context>
    <name>TvRawdata</name>
    <message>
        <source>Invalid format on clipboard. Failed to paste into grid.</source>
        <translation>Invalid format on clipboard. Failed to paste into grid.</translation>
    </message>
    <message>
        <source>The clipboard source does not match the expected column or row.</source>
        <translation>The clipboard source does not match the expected column or row.</translation>
    </message>
    <message>
        <source>The clipboard source has different columns count. Failed to paste into grid.</source>
        <translation>The clipboard source has different columns count. Failed to paste into grid.</translation>
    </message>
    <message>
        <source>The clipboard source contains more items than the column or row. Do you wish to proceed?</source>
        <translation>The clipboard source contains more items than the column or row. Do you wish to proceed?</translation>
    </message>
    <message>
        <source>Plate</source>
        <translation>Plate</translation>
    </message>
    <message>
        <source>The 96 wells, rows A to H and columns 1 to 12. Each well says its subject, tube and value; the arrow keys move, typing a number enters the well&apos;s value.</source>
        <translation>The 96 wells, rows A to H and columns 1 to 12. Each well says its subject, tube and value; the arrow keys move, typing a number enters the well's value.</translation>
    </message>
</context>
<context>
    <name>TvRawdataFmt</name>
    <message>
        <source>Manual Data Format</source>
        <translation>Manual Data Format</translation>
    </message>
    <message>
        <source>Item Type</source>
        <translation>Item Type</translation>
    </message>
    <message>
        <source>Standards</source>
        <translation>Standards</translation>
    </message>
    <message>
        <source>Subject Samples</source>
        <translation>Subject Samples</translation>
    </message>
    <message>
        <source>Samples Type</source>
        <translation>Samples Type</translation>
    </message>
    <message>
        <source>In-Tube(Nil, Antigen)</source>
        <translation>In-Tube(Nil, Antigen)</translation>
    </message>
    <message>
        <source>In-Tube(Nil, Antigen, Mitogen)</source>
        <translation>In-Tube(Nil, Antigen, Mitogen)</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>Random</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>Samples</source>
        <translation>Samples</translation>
    </message>
    <message>
        <source>Clear All %1</source>
        <translation>Clear All %1</translation>
    </message>
    <message>
        <source> Orientation</source>
        <translation> Orientation</translation>
    </message>
    <message>
        <source>In-Tube(Nil, TB1, TB2, Mitogen)</source>
        <translation>In-Tube(Nil, TB1, TB2, Mitogen)</translation>
    </message>
    <message>
        <source>The grid marks TB1 as A and TB2 as B.</source>
        <translation>The grid marks TB1 as A and TB2 as B.</translation>
    </message>
</context>
<context>
    <name>TvReason</name>
    <message>
        <source>&amp;Details:</source>
        <translation>&amp;Details:</translation>
    </message>
    <message>
        <source>Details of the reason</source>
        <translation>Details of the reason</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Reason:</source>
        <translation>&amp;Reason:</translation>
    </message>
    <message>
        <source>Choose a reason</source>
        <translation>Choose a reason</translation>
    </message>
    <message>
        <source>Required: say what happened</source>
        <translation>Required: say what happened</translation>
    </message>
    <message>
        <source>Optional</source>
        <translation>Optional</translation>
    </message>
</context>
<context>
    <name>TvReport</name>
    <message>
        <source>The report was saved as:</source>
        <translation>The report was saved as:</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Print Preview</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Copies:</source>
        <translation>Copies:</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Printer</translation>
    </message>
    <message>
        <source>Printer Properties</source>
        <translation>Printer Properties</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Print Standard Curve and Plate Formatting</source>
        <translation>Print Standard Curve and Plate Formatting</translation>
    </message>
    <message>
        <source>All Subjects (Group Report)</source>
        <translation>All Subjects (Group Report)</translation>
    </message>
    <message>
        <source>All Subjects (Individual Report)</source>
        <translation>All Subjects (Individual Report)</translation>
    </message>
    <message>
        <source>Single Subject Report</source>
        <translation>Single Subject Report</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Subject:</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>No printer is installed.</source>
        <translation>No printer is installed.</translation>
    </message>
    <message>
        <source>&amp;Print…</source>
        <translation>&amp;Print…</translation>
    </message>
    <message>
        <source>&amp;Save as PDF</source>
        <translation>&amp;Save as PDF</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Report</translation>
    </message>
</context>
<context>
    <name>TvSign</name>
    <message>
        <source>Sign</source>
        <translation>Sign</translation>
    </message>
    <message>
        <source>Meaning of this signature: %1. Your account name and password are your signature; the report and the audit trail show your name, the date and time and this meaning.</source>
        <translation>Meaning of this signature: %1. Your account name and password are your signature; the report and the audit trail show your name, the date and time and this meaning.</translation>
    </message>
    <message>
        <source>amended</source>
        <translation>amended</translation>
    </message>
    <message>
        <source>released</source>
        <translation>released</translation>
    </message>
    <message>
        <source>&amp;Account:</source>
        <translation>&amp;Account:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Password:</translation>
    </message>
    <message>
        <source>&amp;Sign</source>
        <translation>&amp;Sign</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Why the signature was refused</source>
        <translation>Why the signature was refused</translation>
    </message>
    <message>
        <source>%1 Try again (attempt %2 of %3).</source>
        <translation>%1 Try again (attempt %2 of %3).</translation>
    </message>
    <message>
        <source>reviewed</source>
        <translation>reviewed</translation>
    </message>
    <message>
        <source>%1
Nothing was signed.</source>
        <translation>%1
Nothing was signed.</translation>
    </message>
</context>
<context>
    <name>TvTestProperty</name>
    <message>
        <source>Test Property</source>
        <translation>Test Property</translation>
    </message>
    <message>
        <source>Save to change</source>
        <translation>Save to change</translation>
    </message>
</context>
<context>
    <name>TvTestPropertyDlg</name>
    <message>
        <source>Test property</source>
        <translation>Test property</translation>
    </message>
    <message>
        <source>Type the information of the test which contains Test Date, Test Number, Kit batch Number and an Operator.</source>
        <translation>Type the information of the test which contains Test Date, Test Number, Kit batch Number and an Operator.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TvViewNames</name>
    <message>
        <source>Edit view names</source>
        <translation>Edit view names</translation>
    </message>
    <message>
        <source>To edit the view names on the each cells, press enter or double click the cell and then edit it.<byte value="xd"/>
Prefix: %1</source>
        <translation>To edit the view names on the each cells, press enter or double click the cell and then edit it.&#xd;
Prefix: %1</translation>
    </message>
    <message>
        <source>To edit the view names on the each cells, press enter or double click the cell and then edit it.</source>
        <translation>To edit the view names on the each cells, press enter or double click the cell and then edit it.</translation>
    </message>
    <message>
        <source>New prefix</source>
        <translation>New prefix</translation>
    </message>
    <message>
        <source>This will appear on front of each cells. To apply prefix press enter.</source>
        <translation>This will appear on front of each cells. To apply prefix press enter.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Prefix</source>
        <translation>Prefix</translation>
    </message>
    <message>
        <source>View names on the plate</source>
        <translation>View names on the plate</translation>
    </message>
</context>
</TS>
