<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TAccountCheck</name>
    <message>
        <source>The password cannot be checked on this computer (%1). The system&apos;s administrator sets up signing for the program&apos;s PAM service &quot;%2&quot;.</source>
        <translation>Das Kennwort kann auf diesem Computer nicht geprüft werden (%1). Die Systemverwaltung richtet das Signieren für den PAM-Dienst „%2“ des Programms ein.</translation>
    </message>
    <message>
        <source>The account name or the password is wrong.</source>
        <translation>Der Kontoname oder das Kennwort ist falsch.</translation>
    </message>
    <message>
        <source>This account may not sign on this computer.</source>
        <translation>Dieses Konto darf auf diesem Computer nicht signieren.</translation>
    </message>
    <message>
        <source>The account has expired: it cannot sign.</source>
        <translation>Das Konto ist abgelaufen und kann nicht signieren.</translation>
    </message>
    <message>
        <source>The account&apos;s password has expired: change it, then sign.</source>
        <translation>Das Kennwort des Kontos ist abgelaufen: Ändern Sie es und signieren Sie dann.</translation>
    </message>
    <message>
        <source>Enter the account name.</source>
        <translation>Geben Sie den Kontonamen ein.</translation>
    </message>
    <message>
        <source>Enter the password.</source>
        <translation>Geben Sie das Kennwort ein.</translation>
    </message>
</context>
<context>
    <name>TChangeReason</name>
    <message>
        <source>Transcription error</source>
        <translation>Übertragungsfehler</translation>
    </message>
    <message>
        <source>Wrong well assignment</source>
        <translation>Falsche Well-Zuordnung</translation>
    </message>
    <message>
        <source>Subject identification corrected</source>
        <translation>Probandenidentifikation korrigiert</translation>
    </message>
    <message>
        <source>Plate read again</source>
        <translation>Platte neu gemessen</translation>
    </message>
    <message>
        <source>Test details corrected</source>
        <translation>Testangaben korrigiert</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Sonstiges</translation>
    </message>
</context>
<context>
    <name>TPlateDelegate</name>
    <message>
        <source>&quot;%1&quot; is not a reading. Type a number with &quot;%2&quot; as the decimal separator and no thousands separator or exponent, or &quot;over&quot;.</source>
        <translation>„%1" ist kein Messwert. Geben Sie eine Zahl mit „%2" als Dezimaltrennzeichen ohne Tausendertrennzeichen oder Exponent ein, oder „over".</translation>
    </message>
</context>
<context>
    <name>TPlateImport</name>
    <message>
        <source>%1 columns</source>
        <translation>%1 Spalten</translation>
    </message>
    <message>
        <source>1 column past the 12th left out</source>
        <translation>1 Spalte nach der 12. ausgelassen</translation>
    </message>
    <message>
        <source>%1 columns past the 12th left out</source>
        <translation>%1 Spalten nach der 12. ausgelassen</translation>
    </message>
    <message>
        <source>decimal commas converted</source>
        <translation>Dezimalkommas umgewandelt</translation>
    </message>
    <message>
        <source>decimal points converted</source>
        <translation>Dezimalpunkte umgewandelt</translation>
    </message>
    <message>
        <source>No read near 450 nm: the file&apos;s reads are at %1. Take one only if it is the read to analyse.</source>
        <translation>Keine Messung nahe 450 nm: Die Messungen der Datei liegen bei %1. Übernehmen Sie eine nur, wenn sie die zu analysierende Messung ist.</translation>
    </message>
</context>
<context>
    <name>TPlateIntake</name>
    <message>
        <source>Lines 1–8, columns 1–%1, as pasted</source>
        <translation>Zeilen 1–8, Spalten 1–%1, wie eingefügt</translation>
    </message>
    <message>
        <source>Lines 1–8, as pasted</source>
        <translation>Zeilen 1–8, wie eingefügt</translation>
    </message>
</context>
<context>
    <name>TPlateModel</name>
    <message>
        <source>%1, no plate</source>
        <translation>%1, keine Platte</translation>
    </message>
    <message>
        <source>%1, not on the plate</source>
        <translation>%1, nicht auf der Platte</translation>
    </message>
    <message>
        <source>no value</source>
        <translation>kein Wert</translation>
    </message>
    <message>
        <source>value %1</source>
        <translation>Wert %1</translation>
    </message>
    <message>
        <source>%1, standard %2, %3</source>
        <translation>%1, Standard %2, %3</translation>
    </message>
    <message>
        <source>Nil tube</source>
        <translation>Nil-Röhrchen</translation>
    </message>
    <message>
        <source>TB Antigen tube</source>
        <translation>TB-Antigen-Röhrchen</translation>
    </message>
    <message>
        <source>Mitogen tube</source>
        <translation>Mitogen-Röhrchen</translation>
    </message>
    <message>
        <source>subject %1, no ID</source>
        <translation>Proband %1, keine ID</translation>
    </message>
    <message>
        <source>subject %1, ID %2</source>
        <translation>Proband %1, ID %2</translation>
    </message>
    <message>
        <source>%1, %2, %3, %4</source>
        <translation>%1, %2, %3, %4</translation>
    </message>
    <message>
        <source>%1, empty, %2</source>
        <translation>%1, leer, %2</translation>
    </message>
    <message>
        <source>TB1 tube</source>
        <translation>TB1-Röhrchen</translation>
    </message>
    <message>
        <source>TB2 tube</source>
        <translation>TB2-Röhrchen</translation>
    </message>
</context>
<context>
    <name>TPropertyFields</name>
    <message>
        <source>Test Date:</source>
        <translation>Testdatum:</translation>
    </message>
    <message>
        <source>&amp;Test Number:</source>
        <translation>&amp;Testnummer:</translation>
    </message>
    <message>
        <source>&amp;Kit Batch Number:</source>
        <translation>&amp;Kit-Chargennummer:</translation>
    </message>
    <message>
        <source>O&amp;perator:</source>
        <translation>&amp;Bearbeiter:</translation>
    </message>
    <message>
        <source>select a date</source>
        <translation>Datum wählen</translation>
    </message>
</context>
<context>
    <name>TQcTrend</name>
    <message>
        <source>QC trend not checked: the history store cannot be reached. The run is kept and will be sent.</source>
        <translation>QC-Trend nicht geprüft: Der Laufverlauf ist nicht erreichbar. Der Lauf wird aufbewahrt und später gesendet.</translation>
    </message>
    <message>
        <source>QC trend not checked: the run has no kit batch number.</source>
        <translation>QC-Trend nicht geprüft: Der Lauf hat keine Kit-Chargennummer.</translation>
    </message>
    <message>
        <source>QC trend not checked: %1</source>
        <translation>QC-Trend nicht geprüft: %1</translation>
    </message>
    <message>
        <source>Westgard %1 warning: %2, runs %3</source>
        <translation>Westgard %1 Warnung: %2, Läufe %3</translation>
    </message>
    <message>
        <source>Westgard %1 violated: %2, runs %3</source>
        <translation>Westgard %1 verletzt: %2, Läufe %3</translation>
    </message>
    <message>
        <source>QC trend: the run is not in the history.</source>
        <translation>QC-Trend: Der Lauf ist nicht im Verlauf.</translation>
    </message>
    <message>
        <source>QC trend: collecting the baseline of kit batch %1 (%2 of %3 valid runs).</source>
        <translation>QC-Trend: Die Basis der Kit-Charge %1 wird gesammelt (%2 von %3 gültigen Läufen).</translation>
    </message>
    <message>
        <source>QC trend: no Westgard rule broken.</source>
        <translation>QC-Trend: Keine Westgard-Regel verletzt.</translation>
    </message>
    <message>
        <source>%1 mean</source>
        <translation>%1-Mittelwert</translation>
    </message>
    <message>
        <source>correlation r</source>
        <translation>Korrelation r</translation>
    </message>
    <message>
        <source>slope</source>
        <translation>Steigung</translation>
    </message>
    <message>
        <source>QC trend not checked: the history store cannot be reached.</source>
        <translation>QC-Trend nicht geprüft: Der Laufverlauf ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>Westgard %1 violated within run %2: %3</source>
        <translation>Westgard %1 verletzt im Lauf %2: %3</translation>
    </message>
</context>
<context>
    <name>TRelease</name>
    <message>
        <source>Not released</source>
        <translation>Nicht freigegeben</translation>
    </message>
    <message>
        <source>Amended after release %1, not released again: %2</source>
        <translation>Nach Freigabe %1 geändert, noch nicht wieder freigegeben: %2</translation>
    </message>
    <message>
        <source>Released by %1 on %2</source>
        <translation>Freigegeben von %1 am %2</translation>
    </message>
    <message>
        <source>Released (correction %1) by %2 on %3</source>
        <translation>Freigegeben (Korrektur %1) von %2 am %3</translation>
    </message>
    <message>
        <source>Signed by %1 (%2) on %3, meaning: released</source>
        <translation>Signiert von %1 (%2) am %3, Bedeutung: freigegeben</translation>
    </message>
    <message>
        <source>Signed by %1 (%2) on %3, meaning: amended (correction %4)</source>
        <translation>Signiert von %1 (%2) am %3, Bedeutung: geändert (Korrektur %4)</translation>
    </message>
    <message>
        <source>The results are not released: only a release is reviewed.</source>
        <translation>Die Ergebnisse sind nicht freigegeben: geprüft wird nur eine Freigabe.</translation>
    </message>
    <message>
        <source>The results were changed after release %1: release them again, then review that release.</source>
        <translation>Die Ergebnisse wurden nach Freigabe %1 geändert: geben Sie sie erneut frei und prüfen Sie dann diese Freigabe.</translation>
    </message>
    <message>
        <source>This release was reviewed already, by %1 (%2).</source>
        <translation>Diese Freigabe wurde bereits geprüft, von %1 (%2).</translation>
    </message>
    <message>
        <source>The results were released by %1: a second person reviews them, signing with their own account.</source>
        <translation>Die Ergebnisse wurden von %1 freigegeben: eine zweite Person prüft sie und signiert mit ihrem eigenen Konto.</translation>
    </message>
    <message>
        <source>%1; reviewed by %2 (%3) on %4</source>
        <translation>%1; geprüft von %2 (%3) am %4</translation>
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
        <translation>&lt;b&gt;Für ein gültiges Tavrin-Ergebnis muss die Nil-Kontrolle ≤ 8.0 IU/mL sein.&lt;/b&gt;&lt;br&gt;&lt;br&gt;Das Nil-Röhrchen zeigt den Grundwert an Interferon-Gamma des Probanden; er wird vom TB-Antigen-Ergebnis abgezogen. In klinischen Studien hatten weniger als 0.25 % der Probanden einen Nil-Wert über 8.0 IU/mL.&lt;br&gt;&lt;br&gt;Der Grenzwert des Tests liegt 0.35 IU/mL über dem Nil-Wert, wobei TB-Antigen minus Nil mindestens 25 % des Nil-Werts beträgt; Probanden ab diesem Wert sind wahrscheinlich mit &lt;i&gt;M. tuberculosis&lt;/i&gt; infiziert.&lt;br&gt;&lt;br&gt;Die Höhe des Werts sagt nichts über das Fortschreiten einer Infektion aus, und ein positives Ergebnis allein bedeutet keine aktive Tuberkulose; dafür sind weitere diagnostische Verfahren nötig.&lt;br&gt;&lt;br&gt;Besteht der Verdacht auf eine geschwächte Immunantwort, kann der Test mit einem zusätzlichen Mitogen-Kontrollröhrchen wiederholt werden.&lt;br&gt;&lt;br&gt;Einzelheiten siehe "Interpretation der Ergebnisse" in der Packungsbeilage des Produkts.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Nil control must be ≤ 8.0 IU/mL and Mitogen - Nil must be ≥ 0.5 IU/mL OR TB Antigen - nil must be ≥ 0.35 IU/mL for a subject to have a valid Tavrin result.&lt;/b&gt;&lt;br&gt;&lt;br&gt;The Mitogen control usually gives the largest response of the three tubes; a Mitogen OD above the reader&apos;s range does not change the interpretation.&lt;br&gt;&lt;br&gt;The Nil tube shows the subject&apos;s background level of interferon-gamma, which is subtracted from the TB Antigen and the Mitogen results. In clinical studies fewer than 0.25 % of subjects had a Nil level above 8.0 IU/mL.&lt;br&gt;&lt;br&gt;The cut-off of the test is 0.35 IU/mL above the Nil level, with TB Antigen minus Nil at least 25 % of the Nil value; subjects at or above it are likely to be infected with &lt;i&gt;M. tuberculosis&lt;/i&gt;.&lt;br&gt;&lt;br&gt;The size of the level does not tell how far an infection has progressed, and a positive result alone does not mean active tuberculosis disease; other diagnostic procedures are needed for that.&lt;br&gt;&lt;br&gt;For details see &quot;Interpretation of Result&quot; in the package insert of the product.</source>
        <translation>&lt;b&gt;Für ein gültiges Tavrin-Ergebnis muss die Nil-Kontrolle ≤ 8.0 IU/mL sein und Mitogen - Nil ≥ 0.5 IU/mL ODER TB-Antigen - Nil ≥ 0.35 IU/mL.&lt;/b&gt;&lt;br&gt;&lt;br&gt;Die Mitogen-Kontrolle zeigt meist die stärkste Reaktion der drei Röhrchen; ein Mitogen-OD über dem Messbereich des Lesegeräts ändert die Interpretation nicht.&lt;br&gt;&lt;br&gt;Das Nil-Röhrchen zeigt den Grundwert an Interferon-Gamma des Probanden; er wird von den Ergebnissen für TB-Antigen und Mitogen abgezogen. In klinischen Studien hatten weniger als 0.25 % der Probanden einen Nil-Wert über 8.0 IU/mL.&lt;br&gt;&lt;br&gt;Der Grenzwert des Tests liegt 0.35 IU/mL über dem Nil-Wert, wobei TB-Antigen minus Nil mindestens 25 % des Nil-Werts beträgt; Probanden ab diesem Wert sind wahrscheinlich mit &lt;i&gt;M. tuberculosis&lt;/i&gt; infiziert.&lt;br&gt;&lt;br&gt;Die Höhe des Werts sagt nichts über das Fortschreiten einer Infektion aus, und ein positives Ergebnis allein bedeutet keine aktive Tuberkulose; dafür sind weitere diagnostische Verfahren nötig.&lt;br&gt;&lt;br&gt;Einzelheiten siehe "Interpretation der Ergebnisse" in der Packungsbeilage des Produkts.</translation>
    </message>
    <message>
        <source>Tavrin Result</source>
        <translation>Tavrin-Ergebnis</translation>
    </message>
    <message>
        <source>Run Date:</source>
        <translation>Testdatum:</translation>
    </message>
    <message>
        <source>Operator:</source>
        <translation>Bearbeiter:</translation>
    </message>
    <message>
        <source>Run Number:</source>
        <translation>Testnummer:</translation>
    </message>
    <message>
        <source>Kit Batch Number:</source>
        <translation>Kit-Chargennummer:</translation>
    </message>
    <message>
        <source>Results (IU/mL)</source>
        <translation>Ergebnisse (IU/mL)</translation>
    </message>
    <message>
        <source>Subject ID</source>
        <translation>Proband-ID</translation>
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
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Unterschrift</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Std</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Conc</source>
        <translation>Konz.</translation>
    </message>
    <message>
        <source>% CV</source>
        <translation>% CV</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>Mittelwert</translation>
    </message>
    <message>
        <source>QC Result</source>
        <translation>QK-Ergebnis</translation>
    </message>
    <message>
        <source>Intercept: </source>
        <translation>Achsenabschnitt: </translation>
    </message>
    <message>
        <source>Slope: </source>
        <translation>Steigung: </translation>
    </message>
    <message>
        <source>Correlation Coefficient: </source>
        <translation>Korrelationskoeffizient: </translation>
    </message>
    <message>
        <source>Raw Data(OD)</source>
        <translation>Rohdaten (OD)</translation>
    </message>
    <message>
        <source>&lt;I&gt;M.tuberculosis&lt;/i&gt; infection NOT likely</source>
        <translation>Infektion mit &lt;i&gt;M.tuberculosis&lt;/i&gt; NICHT wahrscheinlich</translation>
    </message>
    <message>
        <source>&lt;i&gt;M.tuberculosis&lt;/i&gt; infection likely</source>
        <translation>Infektion mit &lt;i&gt;M.tuberculosis&lt;/i&gt; wahrscheinlich</translation>
    </message>
    <message>
        <source>Results are indeterminate for</source>
        <translation>Ergebnis unbestimmt für</translation>
    </message>
    <message>
        <source>TB Antigen responsiveness</source>
        <translation>die TB-Antigen-Reaktion</translation>
    </message>
    <message>
        <source>≥ 0.35 and &lt; 25% of Nil value</source>
        <translation>≥ 0.35 und &lt; 25% des Nil-Werts</translation>
    </message>
    <message>
        <source>≥ 0.35 and ≥ 25% of Nil value</source>
        <translation>≥ 0.35 und ≥ 25% des Nil-Werts</translation>
    </message>
    <message>
        <source>(IU/mL)</source>
        <translation>(IU/mL)</translation>
    </message>
    <message>
        <source>TB Antigen minus Nil</source>
        <translation>TB-Antigen minus Nil</translation>
    </message>
    <message>
        <source>Tavrin</source>
        <translation>Tavrin</translation>
    </message>
    <message>
        <source>Report/Interpretation</source>
        <translation>Befund/Interpretation</translation>
    </message>
    <message>
        <source>Negative</source>
        <translation>Negativ</translation>
    </message>
    <message>
        <source>Positive</source>
        <translation>Positiv</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>Beliebig</translation>
    </message>
    <message>
        <source>Indeterminate</source>
        <translation>Unbestimmt</translation>
    </message>
    <message>
        <source>Mitogen minus Nil</source>
        <translation>Mitogen minus Nil</translation>
    </message>
    <message>
        <source>Tavrin results are interpreted as follows:</source>
        <translation>Tavrin-Ergebnisse werden so interpretiert:</translation>
    </message>
    <message>
        <source>Diagnosing or excluding tuberculosis disease and judging the probability of latent infection require epidemiological, historical, medical and diagnostic findings to be considered together with Tavrin results.</source>
        <translation>Die Diagnose oder der Ausschluss einer Tuberkulose und die Einschätzung einer latenten Infektion verlangen, dass epidemiologische, anamnestische, medizinische und diagnostische Befunde zusammen mit den Tavrin-Ergebnissen betrachtet werden.</translation>
    </message>
    <message>
        <source>INVALID RUN – NOT FOR REPORTING</source>
        <translation>UNGÜLTIGER LAUF – NICHT ZUR BEFUNDUNG</translation>
    </message>
    <message>
        <source>The results (%1, %2, %3) and the QC outcomes (Pass, Fail) are printed in English, as the exported result files write them; so are the reasons given for an invalid run.</source>
        <translation>Die Ergebnisse (%1, %2, %3) und die QK-Bewertungen (Pass, Fail) werden wie in den exportierten Ergebnisdateien auf Englisch gedruckt, ebenso die Gründe für einen ungültigen Lauf.</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>QC trend across runs (Westgard rules)</source>
        <translation>QC-Trend über die Läufe (Westgard-Regeln)</translation>
    </message>
    <message>
        <source>Results:</source>
        <translation>Ergebnisse:</translation>
    </message>
    <message>
        <source>Audit trail entry:</source>
        <translation>Audit-Trail-Eintrag:</translation>
    </message>
    <message>
        <source>&lt;b&gt;Nil control must be ≤ 8.0 IU/mL and Mitogen - Nil must be ≥ 0.5 IU/mL OR TB1 - Nil or TB2 - Nil must be ≥ 0.35 IU/mL for a subject to have a valid Tavrin result.&lt;/b&gt;&lt;br&gt;&lt;br&gt;The kit has two TB Antigen tubes, TB1 and TB2. Either one at or above the cut-off makes the result POSITIVE; a NEGATIVE result needs both below it.&lt;br&gt;&lt;br&gt;The Nil tube shows the subject&apos;s background level of interferon-gamma, which is subtracted from the TB1, TB2 and Mitogen results. In clinical studies fewer than 0.25 % of subjects had a Nil level above 8.0 IU/mL.&lt;br&gt;&lt;br&gt;The cut-off of the test is 0.35 IU/mL above the Nil level, with TB1 or TB2 minus Nil at least 25 % of the Nil value; subjects at or above it are likely to be infected with &lt;i&gt;M. tuberculosis&lt;/i&gt;.&lt;br&gt;&lt;br&gt;The size of the level does not tell how far an infection has progressed, and a positive result alone does not mean active tuberculosis disease; other diagnostic procedures are needed for that.&lt;br&gt;&lt;br&gt;For details see &quot;Interpretation of Result&quot; in the package insert of the product.</source>
        <translation>&lt;b&gt;Für ein gültiges Tavrin-Ergebnis muss die Nil-Kontrolle ≤ 8.0 IU/mL sein und Mitogen - Nil ≥ 0.5 IU/mL ODER TB1 - Nil oder TB2 - Nil ≥ 0.35 IU/mL.&lt;/b&gt;&lt;br&gt;&lt;br&gt;Das Kit hat zwei TB-Antigen-Röhrchen, TB1 und TB2. Liegt eines davon am Grenzwert oder darüber, ist das Ergebnis POSITIVE; für NEGATIVE müssen beide darunter liegen.&lt;br&gt;&lt;br&gt;Das Nil-Röhrchen zeigt den Grundwert an Interferon-Gamma des Probanden; er wird von den Ergebnissen für TB1, TB2 und Mitogen abgezogen. In klinischen Studien hatten weniger als 0.25 % der Probanden einen Nil-Wert über 8.0 IU/mL.&lt;br&gt;&lt;br&gt;Der Grenzwert des Tests liegt 0.35 IU/mL über dem Nil-Wert, wobei TB1 oder TB2 minus Nil mindestens 25 % des Nil-Werts beträgt; Probanden ab diesem Wert sind wahrscheinlich mit &lt;i&gt;M. tuberculosis&lt;/i&gt; infiziert.&lt;br&gt;&lt;br&gt;Die Höhe des Werts sagt nichts über das Fortschreiten einer Infektion aus, und ein positives Ergebnis allein bedeutet keine aktive Tuberkulose; dafür sind weitere diagnostische Verfahren nötig.&lt;br&gt;&lt;br&gt;Einzelheiten siehe "Interpretation der Ergebnisse" in der Packungsbeilage des Produkts.</translation>
    </message>
    <message>
        <source>TB1 or TB2 minus Nil</source>
        <translation>TB1 oder TB2 minus Nil</translation>
    </message>
</context>
<context>
    <name>TStdCalc</name>
    <message>
        <source>S1 mean OD below 0.600</source>
        <translation>S1-Mittelwert-OD unter 0,600</translation>
    </message>
    <message>
        <source>S1 CV above 15 %</source>
        <translation>S1-VK über 15 %</translation>
    </message>
    <message>
        <source>S2 CV above 15 %</source>
        <translation>S2-VK über 15 %</translation>
    </message>
    <message>
        <source>S3 replicates 0.040 OD or more apart</source>
        <translation>S3-Replikate 0,040 OD oder mehr auseinander</translation>
    </message>
    <message>
        <source>S4 replicates too far apart</source>
        <translation>S4-Replikate zu weit auseinander</translation>
    </message>
    <message>
        <source>S4 mean OD above 0.150</source>
        <translation>S4-Mittelwert-OD über 0,150</translation>
    </message>
    <message>
        <source>correlation coefficient 0.98 or below</source>
        <translation>Korrelationskoeffizient 0,98 oder darunter</translation>
    </message>
</context>
<context>
    <name>TTestDocument</name>
    <message>
        <source>Untitled test</source>
        <translation>Unbenannter Test</translation>
    </message>
    <message>
        <source>Edit well %1</source>
        <translation>Well %1 bearbeiten</translation>
    </message>
    <message>
        <source>Edit values</source>
        <translation>Werte bearbeiten</translation>
    </message>
    <message>
        <source>Rename subjects</source>
        <translation>Probanden umbenennen</translation>
    </message>
    <message>
        <source>Change test properties</source>
        <translation>Testeigenschaften ändern</translation>
    </message>
    <message>
        <source>Replace plate</source>
        <translation>Platte ersetzen</translation>
    </message>
    <message>
        <source>Change layout</source>
        <translation>Layout ändern</translation>
    </message>
    <message>
        <source>The current test has changes that are not saved. Save them first?</source>
        <translation>Der aktuelle Test hat ungespeicherte Änderungen. Zuerst speichern?</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Alles löschen</translation>
    </message>
    <message>
        <source>Write-in test</source>
        <translation>Manuelle Eingabe</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Import plate reader file</source>
        <translation>Datei des Plattenlesers importieren</translation>
    </message>
    <message>
        <source>No plate was found on the clipboard.</source>
        <translation>In der Zwischenablage wurde keine Platte gefunden.</translation>
    </message>
    <message>
        <source>No plate was found in %1.</source>
        <translation>In %1 wurde keine Platte gefunden.</translation>
    </message>
    <message>
        <source>Tavrin looks for the 8 rows of a plate: 8 lines of values, a grid labelled A–H and 1–12, or a list of wells, in a text file or an .xlsx workbook.</source>
        <translation>Tavrin sucht die 8 Zeilen einer Platte: 8 Zeilen mit Werten, ein mit A–H und 1–12 beschriftetes Raster oder eine Liste von Wells, in einer Textdatei oder einer .xlsx-Arbeitsmappe.</translation>
    </message>
    <message>
        <source>Imported from %1: %2</source>
        <translation>Importiert aus %1: %2</translation>
    </message>
    <message>
        <source>Pasted: %1</source>
        <translation>Eingefügt: %1</translation>
    </message>
    <message>
        <source>read on %1; the test date %2 that was given stays</source>
        <translation>gemessen am %1; das angegebene Testdatum %2 bleibt</translation>
    </message>
    <message>
        <source>read on %1, taken as the test date</source>
        <translation>gemessen am %1, als Testdatum übernommen</translation>
    </message>
    <message>
        <source>Load layout</source>
        <translation>Layout laden</translation>
    </message>
    <message>
        <source>Default layout</source>
        <translation>Standardlayout</translation>
    </message>
    <message>
        <source>These results were released. Changing them (%1) makes an amendment: the test has to be calculated and released again, and the laboratory system then receives the new results as a correction. Why are they changed?</source>
        <translation>Diese Ergebnisse wurden freigegeben. Eine Änderung (%1) ist eine Korrektur: Der Test muss neu berechnet und erneut freigegeben werden, und das Laborsystem erhält die neuen Ergebnisse als Korrektur. Warum werden sie geändert?</translation>
    </message>
    <message>
        <source>Import names</source>
        <translation>Namen importieren</translation>
    </message>
    <message>
        <source>The results cannot be released:</source>
        <translation>Die Ergebnisse können nicht freigegeben werden:</translation>
    </message>
    <message>
        <source>This test was calculated. Why is it changed (%1)? The reason is kept in the audit trail with the change.</source>
        <translation>Dieser Test wurde berechnet. Warum wird er geändert (%1)? Der Grund wird mit der Änderung im Audit-Trail festgehalten.</translation>
    </message>
    <message>
        <source>This test was calculated. Why is the step &quot;%1&quot; undone? The reason is kept in the audit trail with the change.</source>
        <translation>Dieser Test wurde berechnet. Warum wird der Schritt „%1“ rückgängig gemacht? Der Grund wird mit der Änderung im Audit-Trail festgehalten.</translation>
    </message>
    <message>
        <source>This test was calculated. Why is the step &quot;%1&quot; done again? The reason is kept in the audit trail with the change.</source>
        <translation>Dieser Test wurde berechnet. Warum wird der Schritt „%1“ wiederholt? Der Grund wird mit der Änderung im Audit-Trail festgehalten.</translation>
    </message>
    <message>
        <source>The release cannot be reviewed:</source>
        <translation>Die Freigabe kann nicht geprüft werden:</translation>
    </message>
</context>
<context>
    <name>TsvcI18n</name>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Valid ELISA test run.</source>
        <translation>Gültiger ELISA-Lauf.</translation>
    </message>
    <message>
        <source>&lt;B&gt;Warning:&lt;/B&gt; QC Criteria not met. Refer to the Package Insert; &quot;Quality Control of Test&quot;. ELISA is invalid and must be repeated.</source>
        <translation>&lt;B&gt;Warnung:&lt;/B&gt; QK-Kriterien nicht erfüllt. Siehe Packungsbeilage, "Qualitätskontrolle des Tests". Der ELISA ist ungültig und muss wiederholt werden.</translation>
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
        <translation>Über Tavrin</translation>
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
Ein Berichtswerkzeug für Interferon-Gamma-Release-Assays.</translation>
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
        <translation>Proband-ID</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>INVALID RUN – NOT FOR REPORTING</source>
        <translation>UNGÜLTIGER LAUF – NICHT ZUR BEFUNDUNG</translation>
    </message>
    <message>
        <source>The run failed its quality control; these values are for troubleshooting only.</source>
        <translation>Der Lauf hat die Qualitätskontrolle nicht bestanden; diese Werte dienen nur der Fehlersuche.</translation>
    </message>
    <message>
        <source>Results, two-tube kit</source>
        <translation>Ergebnisse, Kit mit zwei Röhrchen</translation>
    </message>
    <message>
        <source>Results, three-tube kit</source>
        <translation>Ergebnisse, Kit mit drei Röhrchen</translation>
    </message>
    <message>
        <source>One row per subject: its ID, each tube in IU/mL, the differences to Nil and the result. The arrow keys move from cell to cell.</source>
        <translation>Eine Zeile je Proband: die ID, jedes Röhrchen in IU/mL, die Differenzen zu Nil und das Ergebnis. Die Pfeiltasten gehen von Zelle zu Zelle.</translation>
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
        <translation>Ergebnisse, Kit mit vier Röhrchen</translation>
    </message>
</context>
<context>
    <name>TvCalcStd</name>
    <message>
        <source>Intercept:</source>
        <translation>Achsenabschnitt:</translation>
    </message>
    <message>
        <source>Slope:</source>
        <translation>Steigung:</translation>
    </message>
    <message>
        <source>Correlation Coefficient:</source>
        <translation>Korrelationskoeffizient:</translation>
    </message>
    <message>
        <source>Conc</source>
        <translation>Konz.</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>Mittelwert</translation>
    </message>
    <message>
        <source>%CV</source>
        <translation>%CV</translation>
    </message>
    <message>
        <source>QC Result</source>
        <translation>QK-Ergebnis</translation>
    </message>
    <message>
        <source>Calculated Plots:</source>
        <translation>Berechnete Kurve:</translation>
    </message>
    <message>
        <source>ln concentration (IU/mL)</source>
        <translation>ln Konzentration (IU/mL)</translation>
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
        <translation>S1 bis S4: Konzentration, mittlere OD, VK und das QC-Ergebnis, Pass oder Fail, jedes Standards.</translation>
    </message>
    <message>
        <source>Standard curve</source>
        <translation>Standardkurve</translation>
    </message>
    <message>
        <source>The means of S1 to S3 against their concentrations on log scales, with the fitted line.</source>
        <translation>Die Mittelwerte von S1 bis S3 gegen ihre Konzentrationen auf logarithmischen Skalen, mit der angepassten Geraden.</translation>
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
        <translation>Das Handbuch ist nicht installiert: %1 fehlt.</translation>
    </message>
    <message>
        <source>Tavrin Manual</source>
        <translation>Tavrin-Handbuch</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>Look for a word of the index</source>
        <translation>Ein Wort im Index suchen</translation>
    </message>
    <message>
        <source>Look for</source>
        <translation>Suchen nach</translation>
    </message>
    <message>
        <source>Manual page</source>
        <translation>Handbuchseite</translation>
    </message>
    <message>
        <source>First page of results</source>
        <translation>Erste Ergebnisseite</translation>
    </message>
    <message>
        <source>Previous page of results</source>
        <translation>Vorige Ergebnisseite</translation>
    </message>
    <message>
        <source>Next page of results</source>
        <translation>Nächste Ergebnisseite</translation>
    </message>
    <message>
        <source>Last page of results</source>
        <translation>Letzte Ergebnisseite</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
</context>
<context>
    <name>TvHistory</name>
    <message>
        <source>Run date</source>
        <translation>Testdatum</translation>
    </message>
    <message>
        <source>Run number</source>
        <translation>Laufnummer</translation>
    </message>
    <message>
        <source>Kit batch</source>
        <translation>Kit-Charge</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Bearbeiter</translation>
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
        <translation>Probanden</translation>
    </message>
    <message>
        <source>QC trend</source>
        <translation>QC-Trend</translation>
    </message>
    <message>
        <source>Calculated</source>
        <translation>Berechnet</translation>
    </message>
    <message>
        <source>By</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>#</source>
        <translation>#</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Machine</source>
        <translation>Rechner</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Ereignis</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Einzelheiten</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>Beliebig</translation>
    </message>
    <message>
        <source>Valid runs</source>
        <translation>Gültige Läufe</translation>
    </message>
    <message>
        <source>Invalid runs</source>
        <translation>Ungültige Läufe</translation>
    </message>
    <message>
        <source>With a POSITIVE subject</source>
        <translation>Mit POSITIVEM Probanden</translation>
    </message>
    <message>
        <source>With an INDETERMINATE subject</source>
        <translation>Mit UNBESTIMMTEM Probanden</translation>
    </message>
    <message>
        <source>With a QC trend rule broken</source>
        <translation>Mit verletzter QC-Trendregel</translation>
    </message>
    <message>
        <source>Export the runs</source>
        <translation>Läufe exportieren</translation>
    </message>
    <message>
        <source>Run History</source>
        <translation>Laufverlauf</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation>Läufe</translation>
    </message>
    <message>
        <source>QC Trends</source>
        <translation>QC-Trends</translation>
    </message>
    <message>
        <source>Audit Trail</source>
        <translation>Audit-Trail</translation>
    </message>
    <message>
        <source>History: %1</source>
        <translation>Verlauf: %1</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Bis</translation>
    </message>
    <message>
        <source>Kit batch:</source>
        <translation>Kit-Charge:</translation>
    </message>
    <message>
        <source>Operator:</source>
        <translation>Bearbeiter:</translation>
    </message>
    <message>
        <source>Result:</source>
        <translation>Ergebnis:</translation>
    </message>
    <message>
        <source>&amp;Open Test</source>
        <translation>Test ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Export CSV...</source>
        <translation>CSV &amp;exportieren...</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Aktualisieren</translation>
    </message>
    <message>
        <source>Target mean</source>
        <translation>Zielmittelwert</translation>
    </message>
    <message>
        <source>SD</source>
        <translation>SD</translation>
    </message>
    <message>
        <source>&amp;Set Targets by Hand</source>
        <translation>Zielwerte von &amp;Hand setzen</translation>
    </message>
    <message>
        <source>Use the &amp;Baseline</source>
        <translation>&amp;Basis verwenden</translation>
    </message>
    <message>
        <source>Only the current test</source>
        <translation>Nur der aktuelle Test</translation>
    </message>
    <message>
        <source>&amp;Verify Chain</source>
        <translation>Kette &amp;prüfen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>The run history cannot be read: %1</source>
        <translation>Der Laufverlauf kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Valid</source>
        <translation>Gültig</translation>
    </message>
    <message>
        <source>Invalid: %1</source>
        <translation>Ungültig: %1</translation>
    </message>
    <message>
        <source>%1 (%2 positive)</source>
        <translation>%1 (%2 positiv)</translation>
    </message>
    <message>
        <source>This run was calculated from a test that had not been saved; there is no file to open.</source>
        <translation>Dieser Lauf wurde aus einem ungespeicherten Test berechnet; es gibt keine Datei zu öffnen.</translation>
    </message>
    <message>
        <source>The test file of this run is no longer there:
%1</source>
        <translation>Die Testdatei dieses Laufs ist nicht mehr vorhanden:
%1</translation>
    </message>
    <message>
        <source>The file has changed since this run was calculated from it:
%1

Open it anyway?</source>
        <translation>Die Datei hat sich geändert, seit dieser Lauf aus ihr berechnet wurde:
%1

Trotzdem öffnen?</translation>
    </message>
    <message>
        <source>by hand</source>
        <translation>von Hand</translation>
    </message>
    <message>
        <source>first %1 runs</source>
        <translation>erste %1 Läufe</translation>
    </message>
    <message>
        <source>%1 of %2 runs</source>
        <translation>%1 von %2 Läufen</translation>
    </message>
    <message>
        <source>No run with a kit batch number has been recorded yet.</source>
        <translation>Es wurde noch kein Lauf mit Kit-Chargennummer aufgezeichnet.</translation>
    </message>
    <message>
        <source>%1 runs; targets from the first %2 valid runs of the batch unless set by hand.</source>
        <translation>%1 Läufe; Zielwerte aus den ersten %2 gültigen Läufen der Charge, sofern nicht von Hand gesetzt.</translation>
    </message>
    <message>
        <source>%1: target %2, SD %3</source>
        <translation>%1: Ziel %2, SD %3</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>%1: give the target mean and an SD above zero as numbers.</source>
        <translation>%1: Geben Sie den Zielmittelwert und eine SD über null als Zahlen an.</translation>
    </message>
    <message>
        <source>The audit trail is intact: %1 entries.</source>
        <translation>Der Audit-Trail ist unversehrt: %1 Einträge.</translation>
    </message>
    <message>
        <source>The audit trail is broken at entry %1: %2</source>
        <translation>Der Audit-Trail ist bei Eintrag %1 unterbrochen: %2</translation>
    </message>
    <message>
        <source>Runs from</source>
        <translation>Läufe ab</translation>
    </message>
    <message>
        <source>Runs to</source>
        <translation>Läufe bis</translation>
    </message>
    <message>
        <source>QC targets</source>
        <translation>QC-Zielwerte</translation>
    </message>
    <message>
        <source>Westgard notes</source>
        <translation>Westgard-Hinweise</translation>
    </message>
    <message>
        <source>Audit trail</source>
        <translation>Audit-Trail</translation>
    </message>
    <message>
        <source>Runs waiting on this computer until the store takes them: %1</source>
        <translation>Läufe, die auf diesem Computer warten, bis der Speicher sie übernimmt: %1</translation>
    </message>
    <message>
        <source>The runs waiting on this computer cannot be read: %1</source>
        <translation>Die auf diesem Computer wartenden Läufe können nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>%1, waiting on this computer: not yet in the store</source>
        <translation>%1, wartet auf diesem Computer: noch nicht im Speicher</translation>
    </message>
    <message>
        <source>The targets are as they were set: nothing changed.</source>
        <translation>Die Zielwerte sind wie gesetzt: nichts geändert.</translation>
    </message>
    <message>
        <source>Targets set by hand replace those of the baseline runs of %1 and decide which runs the Westgard rules flag. The audit trail keeps the change with its reason. Why are they changed?</source>
        <translation>Von Hand gesetzte Zielwerte ersetzen die aus den Basisläufen von %1 und entscheiden, welche Läufe die Westgard-Regeln markieren. Der Audit-Trail hält die Änderung mit ihrem Grund fest. Warum werden sie geändert?</translation>
    </message>
    <message>
        <source>The targets of %1 set by hand are removed, and the baseline runs give them again. The audit trail keeps the change with its reason. Why?</source>
        <translation>Die von Hand gesetzten Zielwerte von %1 werden entfernt, die Basisläufe geben sie wieder vor. Der Audit-Trail hält die Änderung mit ihrem Grund fest. Warum?</translation>
    </message>
    <message>
        <source>%1 (version %2)</source>
        <translation>%1 (Version %2)</translation>
    </message>
    <message>
        <source>Earlier versions of this run:</source>
        <translation>Frühere Versionen dieses Laufs:</translation>
    </message>
    <message>
        <source>Invalid</source>
        <translation>Ungültig</translation>
    </message>
</context>
<context>
    <name>TvHistoryLink</name>
    <message>
        <source>Run history offline – kept locally</source>
        <translation>Laufverlauf offline – lokal aufbewahrt</translation>
    </message>
    <message>
        <source>The run history cannot be reached:
%1

Tavrin keeps working. Runs and audit entries are kept on this computer and sent when the history is back.</source>
        <translation>Der Laufverlauf ist nicht erreichbar:
%1

Tavrin arbeitet weiter. Läufe und Audit-Einträge werden auf diesem Computer aufbewahrt und gesendet, sobald der Verlauf wieder erreichbar ist.</translation>
    </message>
    <message>
        <source>The run history is back; %1 kept entries were sent.</source>
        <translation>Der Laufverlauf ist wieder erreichbar; %1 aufbewahrte Einträge wurden gesendet.</translation>
    </message>
    <message>
        <source>QC trend: checking…</source>
        <translation>QC-Trend: wird geprüft…</translation>
    </message>
    <message>
        <source>… and %1 more; see Run History, QC Trends.</source>
        <translation>… und %1 weitere; siehe Laufverlauf, QC-Trends.</translation>
    </message>
    <message>
        <source>Run history offline – NOT kept</source>
        <translation>Laufhistorie offline – NICHT gesichert</translation>
    </message>
    <message>
        <source>The run history cannot be reached, and this computer cannot keep its entries either:
%1

Runs and audit entries are held only until Tavrin is closed. Keep Tavrin open, and free space in your data folder or bring the history store back.</source>
        <translation>Die Laufhistorie ist nicht erreichbar, und dieser Computer kann ihre Einträge auch nicht sichern:
%1

Läufe und Audit-Einträge bleiben nur erhalten, bis Tavrin geschlossen wird. Lassen Sie Tavrin geöffnet und schaffen Sie Platz in Ihrem Datenordner oder stellen Sie die Historie wieder her.</translation>
    </message>
    <message>
        <source>The release is in the audit trail, but its anchor could not be written to the anchor folder:
%1

Tell the person who looks after the audit trail.</source>
        <translation>Die Freigabe steht im Audit-Trail, aber ihr Anker konnte nicht in den Ankerordner geschrieben werden:
%1

Informieren Sie die für den Audit-Trail zuständige Person.</translation>
    </message>
</context>
<context>
    <name>TvHistoryOptions</name>
    <message>
        <source>On this computer</source>
        <translation>Auf diesem Computer</translation>
    </message>
    <message>
        <source>In the lab&apos;s shared PostgreSQL database</source>
        <translation>In der gemeinsamen PostgreSQL-Datenbank des Labors</translation>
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
        <translation>Datenbank:</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Benutzer:</translation>
    </message>
    <message>
        <source>Connection settings:</source>
        <translation>Verbindungseinstellungen:</translation>
    </message>
    <message>
        <source>QC targets from the first valid runs of a batch:</source>
        <translation>QC-Zielwerte aus den ersten gültigen Läufen einer Charge:</translation>
    </message>
    <message>
        <source>Tavrin stores no password: PostgreSQL takes it from the user&apos;s .pgpass file or a service file. TLS settings (sslmode, sslrootcert, ...) are passed on as entered.</source>
        <translation>Tavrin speichert kein Passwort: PostgreSQL liest es aus der .pgpass-Datei des Benutzers oder einer Service-Datei. TLS-Einstellungen (sslmode, sslrootcert, ...) werden wie eingegeben weitergegeben.</translation>
    </message>
    <message>
        <source>&amp;Test Connection</source>
        <translation>Verbindung &amp;testen</translation>
    </message>
    <message>
        <source>Connected; the history&apos;s schema is version %1.</source>
        <translation>Verbunden; das Schema des Verlaufs hat Version %1.</translation>
    </message>
    <message>
        <source>Where the run history is kept</source>
        <translation>Wo der Laufverlauf aufbewahrt wird</translation>
    </message>
    <message>
        <source>Anchor each release in the folder:</source>
        <translation>Jede Freigabe verankern im Ordner:</translation>
    </message>
    <message>
        <source>none (a folder the history&apos;s users cannot change, e.g. on a server)</source>
        <translation>keiner (ein Ordner, den die Benutzer der Historie nicht ändern können, z. B. auf einem Server)</translation>
    </message>
    <message>
        <source>&amp;Browse…</source>
        <translation>&amp;Durchsuchen…</translation>
    </message>
    <message>
        <source>The anchor folder %1 does not exist or cannot be written.</source>
        <translation>Der Ankerordner %1 existiert nicht oder kann nicht beschrieben werden.</translation>
    </message>
</context>
<context>
    <name>TvI18n</name>
    <message>
        <source>Language:</source>
        <translation>Sprache:</translation>
    </message>
    <message>
        <source>Date format:</source>
        <translation>Datumsformat:</translation>
    </message>
</context>
<context>
    <name>TvLisOptions</name>
    <message>
        <source>Test (universal service ID)</source>
        <translation>Test (Universal Service ID)</translation>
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
        <translation>Ergebnis POSITIVE</translation>
    </message>
    <message>
        <source>Result NEGATIVE</source>
        <translation>Ergebnis NEGATIVE</translation>
    </message>
    <message>
        <source>Result INDETERMINATE</source>
        <translation>Ergebnis INDETERMINATE</translation>
    </message>
    <message>
        <source>Sending application:</source>
        <translation>Sendende Anwendung:</translation>
    </message>
    <message>
        <source>Sending facility:</source>
        <translation>Sendende Einrichtung:</translation>
    </message>
    <message>
        <source>Receiving application:</source>
        <translation>Empfangende Anwendung:</translation>
    </message>
    <message>
        <source>Receiving facility:</source>
        <translation>Empfangende Einrichtung:</translation>
    </message>
    <message>
        <source>Where the results go</source>
        <translation>Wohin die Ergebnisse gehen</translation>
    </message>
    <message>
        <source>Into a folder the laboratory system watches (one .hl7 file per result)</source>
        <translation>In einen Ordner, den das Laborsystem überwacht (eine .hl7-Datei je Ergebnis)</translation>
    </message>
    <message>
        <source>To the laboratory system over the network (HL7 over MLLP/TCP)</source>
        <translation>Über das Netzwerk an das Laborsystem (HL7 über MLLP/TCP)</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>Ordner:</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Durchsuchen…</translation>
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
        <translation>Zeitlimit (Sekunden):</translation>
    </message>
    <message>
        <source>Message header</source>
        <translation>Nachrichtenkopf</translation>
    </message>
    <message>
        <source>Codes of the laboratory</source>
        <translation>Codes des Labors</translation>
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
        <translation>Codesystem</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist.</source>
        <translation>Der Ordner "%1" existiert nicht.</translation>
    </message>
    <message>
        <source>The sending application names Tavrin to the laboratory system; it cannot be empty.</source>
        <translation>Die sendende Anwendung nennt dem Laborsystem Tavrin; sie darf nicht leer sein.</translation>
    </message>
    <message>
        <source>The code and the coding system of &quot;%1&quot; cannot be empty.</source>
        <translation>Code und Codesystem von "%1" dürfen nicht leer sein.</translation>
    </message>
    <message>
        <source>TB1-Nil (four tubes)</source>
        <translation>TB1-Nil (vier Röhrchen)</translation>
    </message>
    <message>
        <source>TB2-Nil (four tubes)</source>
        <translation>TB2-Nil (vier Röhrchen)</translation>
    </message>
</context>
<context>
    <name>TvLisReport</name>
    <message>
        <source>Sent</source>
        <translation>Gesendet</translation>
    </message>
    <message>
        <source>Refused</source>
        <translation>Abgelehnt</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>Nicht gesendet</translation>
    </message>
    <message>
        <source>Sent to LIS</source>
        <translation>An LIS gesendet</translation>
    </message>
    <message>
        <source>Results of test %1 to %2</source>
        <translation>Ergebnisse von Test %1 an %2</translation>
    </message>
    <message>
        <source>Sent: %1    Refused: %2    Not sent: %3</source>
        <translation>Gesendet: %1    Abgelehnt: %2    Nicht gesendet: %3</translation>
    </message>
    <message>
        <source>Nothing was sent:</source>
        <translation>Es wurde nichts gesendet:</translation>
    </message>
    <message>
        <source>Subject ID</source>
        <translation>Proband-ID</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Ausgang</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Einzelheiten</translation>
    </message>
    <message>
        <source>accepted (%1)</source>
        <translation>angenommen (%1)</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Sending the results of test %1 to %2 …</source>
        <translation>Die Ergebnisse von Test %1 werden an %2 gesendet …</translation>
    </message>
    <message>
        <source>Received</source>
        <translation>Empfangen</translation>
    </message>
    <message>
        <source>Delivery unknown</source>
        <translation>Zustellung unbekannt</translation>
    </message>
    <message>
        <source>Received: %1</source>
        <translation>Empfangen: %1</translation>
    </message>
    <message>
        <source>Delivery unknown: %1</source>
        <translation>Zustellung unbekannt: %1</translation>
    </message>
    <message>
        <source>taken for processing (CA); the laboratory system checks it later</source>
        <translation>zur Verarbeitung angenommen (CA); das Laborsystem prüft sie später</translation>
    </message>
    <message>
        <source>sent, but no answer came: the laboratory system may have it. Send again the results that did not arrive: the same message goes, so it cannot be taken twice.</source>
        <translation>gesendet, aber ohne Antwort: Das Laborsystem hat sie vielleicht. Senden Sie die nicht angekommenen Ergebnisse erneut: Es geht dieselbe Nachricht, sie kann also nicht doppelt übernommen werden.</translation>
    </message>
</context>
<context>
    <name>TvMain</name>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Open an existing Test.</source>
        <translation>Einen gespeicherten Test öffnen.</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save the current test.</source>
        <translation>Den aktuellen Test speichern.</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>Speichern &amp;unter</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Saves test under another name.</source>
        <translation>Speichert den Test unter einem anderen Namen.</translation>
    </message>
    <message>
        <source>Clear all cells</source>
        <translation>Alle Zellen löschen</translation>
    </message>
    <message>
        <source>The contents of all cells are cleared.</source>
        <translation>Der Inhalt aller Zellen wird gelöscht.</translation>
    </message>
    <message>
        <source>O&amp;ption</source>
        <translation>O&amp;ptionen</translation>
    </message>
    <message>
        <source>Change options</source>
        <translation>Optionen ändern</translation>
    </message>
    <message>
        <source>Abou&amp;t</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Insert clipboard contents</source>
        <translation>Inhalt der Zwischenablage einfügen</translation>
    </message>
    <message>
        <source>Shows the properties of the current test.</source>
        <translation>Zeigt die Eigenschaften des aktuellen Tests.</translation>
    </message>
    <message>
        <source>&amp;New Test</source>
        <translation>&amp;Neuer Test</translation>
    </message>
    <message>
        <source>Create new test</source>
        <translation>Einen neuen Test anlegen</translation>
    </message>
    <message>
        <source>Enter the test manually</source>
        <translation>Die Werte des Tests von Hand eingeben</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Default Format</source>
        <translation>Standardlayout</translation>
    </message>
    <message>
        <source>Converts a cells to a table with its format.</source>
        <translation>Ordnet die Zellen nach dem Standardlayout an.</translation>
    </message>
    <message>
        <source>Converts a cells to a table with its own format.</source>
        <translation>Ordnet die Zellen nach eigenem Layout an.</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>Auswertung</translation>
    </message>
    <message>
        <source>To CSV File</source>
        <translation>In CSV-Datei</translation>
    </message>
    <message>
        <source>Test Date</source>
        <translation>Testdatum</translation>
    </message>
    <message>
        <source>Test number</source>
        <translation>Testnummer</translation>
    </message>
    <message>
        <source>Kit-Batch number</source>
        <translation>Kit-Chargennummer</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Bearbeiter</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Analyze Result</source>
        <translation>Auswertung</translation>
    </message>
    <message>
        <source>No properties have been defined.</source>
        <translation>Es sind keine Testeigenschaften angegeben.</translation>
    </message>
    <message>
        <source>Click here to edit.</source>
        <translation>Hier klicken, um sie einzugeben.</translation>
    </message>
    <message>
        <source>ver</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>The copy of Tavrin that was running had an unsaved test. It was saved to
%1

Open it now?</source>
        <translation>Die bisher laufende Tavrin-Instanz hatte einen ungespeicherten Test. Er wurde gespeichert unter
%1

Jetzt öffnen?</translation>
    </message>
    <message>
        <source>The copy of Tavrin that was running had an unsaved test, and it could not be saved:
%1</source>
        <translation>Die bisher laufende Tavrin-Instanz hatte einen ungespeicherten Test, der nicht gespeichert werden konnte:
%1</translation>
    </message>
    <message>
        <source>&amp;Clear All</source>
        <translation>Alles &amp;löschen</translation>
    </message>
    <message>
        <source>&amp;Corvane</source>
        <translation>&amp;Corvane</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>Propert&amp;y</source>
        <translation>Eigen­s&amp;chaften</translation>
    </message>
    <message>
        <source>&amp;Write-in test</source>
        <translation>&amp;Manuelle Eingabe</translation>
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
        <translation>Ma&amp;nuell</translation>
    </message>
    <message>
        <source>&amp;Load</source>
        <translation>&amp;Laden</translation>
    </message>
    <message>
        <source>&amp;View Names</source>
        <translation>Namen &amp;bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Calculate</source>
        <translation>&amp;Berechnen</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>&amp;Result Export</source>
        <translation>&amp;Ergebnis­export</translation>
    </message>
    <message>
        <source>To &amp;Clipboard</source>
        <translation>In die &amp;Zwischenablage</translation>
    </message>
    <message>
        <source>To C&amp;SV File</source>
        <translation>In &amp;CSV-Datei</translation>
    </message>
    <message>
        <source>Export &amp;Data</source>
        <translation>Date&amp;n­export</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederholen: %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>F&amp;ormat</source>
        <translation>&amp;Layout</translation>
    </message>
    <message>
        <source>&amp;Analyze</source>
        <translation>&amp;Auswertung</translation>
    </message>
    <message>
        <source>&amp;Report</source>
        <translation>Be&amp;richt</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Rename subjects</source>
        <translation>Probanden umbenennen</translation>
    </message>
    <message>
        <source>The copy of Tavrin that was running had an unsaved test. It was saved to
%1</source>
        <translation>Die bisher laufende Tavrin-Instanz hatte einen ungespeicherten Test. Er wurde gespeichert unter
%1</translation>
    </message>
    <message>
        <source>&amp;Import plate reader file…</source>
        <translation>Datei des Plattenlesers &amp;importieren…</translation>
    </message>
    <message>
        <source>Import plate reader file</source>
        <translation>Datei des Plattenlesers importieren</translation>
    </message>
    <message>
        <source>Takes the plate from a plate reader&apos;s export (text or .xlsx). You can also drop the file on the window.</source>
        <translation>Übernimmt die Platte aus dem Export eines Plattenlesers (Text oder .xlsx). Die Datei kann auch auf das Fenster gezogen werden.</translation>
    </message>
    <message>
        <source>Send to &amp;LIS</source>
        <translation>An &amp;LIS senden</translation>
    </message>
    <message>
        <source>Send to LIS</source>
        <translation>An LIS senden</translation>
    </message>
    <message>
        <source>Sends the results to the laboratory information system.</source>
        <translation>Sendet die Ergebnisse an das Laborinformationssystem.</translation>
    </message>
    <message>
        <source>Plate reader export (*.csv, *.txt, *.xlsx)</source>
        <translation>Export des Plattenlesers (*.csv, *.txt, *.xlsx)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Drop one file at a time: a plate reader&apos;s export, or a saved test.</source>
        <translation>Bitte jeweils nur eine Datei ablegen: den Export eines Plattenlesers oder einen gespeicherten Test.</translation>
    </message>
    <message>
        <source>This test does not meet its QC criteria. Its results are not sent to the laboratory system.</source>
        <translation>Dieser Test erfüllt die QC-Kriterien nicht. Seine Ergebnisse werden nicht an das Laborsystem gesendet.</translation>
    </message>
    <message>
        <source>The test has no test number. Enter it in the test&apos;s properties, then send the results.</source>
        <translation>Der Test hat keine Testnummer. Bitte in den Testeigenschaften eingeben und dann die Ergebnisse senden.</translation>
    </message>
    <message>
        <source>The results cannot be sent.</source>
        <translation>Die Ergebnisse können nicht gesendet werden.</translation>
    </message>
    <message>
        <source>No subject of this test has a result to send.</source>
        <translation>Kein Proband dieses Tests hat ein Ergebnis zum Senden.</translation>
    </message>
    <message>
        <source>No laboratory system is set up yet. Choose where the results go in Option, on the page &quot;Laboratory system&quot;.</source>
        <translation>Es ist noch kein Laborsystem eingerichtet. Wählen Sie in den Optionen auf der Seite "Laborsystem", wohin die Ergebnisse gehen.</translation>
    </message>
    <message>
        <source>The log of the results sent cannot be read, so a second sending could not be recognised. Nothing was sent.</source>
        <translation>Das Protokoll der gesendeten Ergebnisse kann nicht gelesen werden, daher wäre ein erneutes Senden nicht erkennbar. Es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>Other results of test %1 were sent before (last on %2). Send these results as well?</source>
        <translation>Andere Ergebnisse von Test %1 wurden bereits gesendet (zuletzt am %2). Diese Ergebnisse ebenfalls senden?</translation>
    </message>
    <message>
        <source>Run &amp;History...</source>
        <translation>Lauf&amp;verlauf...</translation>
    </message>
    <message>
        <source>The runs calculated so far, their QC trends and the audit trail.</source>
        <translation>Die bisher berechneten Läufe, ihre QC-Trends und der Audit-Trail.</translation>
    </message>
    <message>
        <source>QC &amp;Trends...</source>
        <translation>QC-&amp;Trends...</translation>
    </message>
    <message>
        <source>Levey-Jennings charts of the standards per kit batch.</source>
        <translation>Levey-Jennings-Diagramme der Standards je Kit-Charge.</translation>
    </message>
    <message>
        <source>INVALID RUN – NOT FOR REPORTING</source>
        <translation>UNGÜLTIGER LAUF – NICHT ZUR BEFUNDUNG</translation>
    </message>
    <message>
        <source>The run failed its quality control: %1.</source>
        <translation>Der Lauf hat die Qualitätskontrolle nicht bestanden: %1.</translation>
    </message>
    <message>
        <source>&amp;Import Names List...</source>
        <translation>Namensliste &amp;importieren...</translation>
    </message>
    <message>
        <source>Names the subjects from a worklist file (CSV or tab-separated).</source>
        <translation>Benennt die Probanden aus einer Arbeitsliste (CSV oder tabulatorgetrennt).</translation>
    </message>
    <message>
        <source>Pas&amp;te Names List</source>
        <translation>Namensliste ein&amp;fügen</translation>
    </message>
    <message>
        <source>Names the subjects from a worklist copied to the clipboard.</source>
        <translation>Benennt die Probanden aus einer in die Zwischenablage kopierten Arbeitsliste.</translation>
    </message>
    <message>
        <source>&amp;Release Results...</source>
        <translation>Ergebnisse f&amp;reigeben...</translation>
    </message>
    <message>
        <source>Releases the results: only released results are sent or reported as final.</source>
        <translation>Gibt die Ergebnisse frei: Nur freigegebene Ergebnisse werden gesendet oder als endgültig berichtet.</translation>
    </message>
    <message>
        <source>Import Names List</source>
        <translation>Namensliste importieren</translation>
    </message>
    <message>
        <source>Worklists (*.csv;*.tsv;*.txt)</source>
        <translation>Arbeitslisten (*.csv;*.tsv;*.txt)</translation>
    </message>
    <message>
        <source>All files (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too large for a worklist.</source>
        <translation>"%1" ist für eine Arbeitsliste zu groß.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read: %2</source>
        <translation>"%1" kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The results cannot be released:</source>
        <translation>Die Ergebnisse können nicht freigegeben werden:</translation>
    </message>
    <message>
        <source>The QC trend rejects this run:
%1

Its results are released only with a written reason, which the audit trail keeps. Why are they released?</source>
        <translation>Der QC-Trend verwirft diesen Lauf:
%1

Seine Ergebnisse werden nur mit einer schriftlichen Begründung freigegeben, die der Audit-Trail festhält. Warum werden sie freigegeben?</translation>
    </message>
    <message>
        <source>The results are not released yet. Release them and send them?</source>
        <translation>Die Ergebnisse sind noch nicht freigegeben. Freigeben und senden?</translation>
    </message>
    <message>
        <source>%1 of %2 results of test %3 did not arrive or got no answer (last sent on %4). Send those again?</source>
        <translation>%1 von %2 Ergebnissen des Tests %3 sind nicht angekommen oder blieben ohne Antwort (zuletzt gesendet am %4). Diese erneut senden?</translation>
    </message>
    <message>
        <source>The results of test %1 were sent before (last on %2). Send the whole test again?</source>
        <translation>Die Ergebnisse des Tests %1 wurden bereits gesendet (zuletzt am %2). Den ganzen Test erneut senden?</translation>
    </message>
    <message>
        <source>&amp;Manual</source>
        <translation>&amp;Handbuch</translation>
    </message>
    <message>
        <source>Opens the manual at the page of what you are working on.</source>
        <translation>Öffnet das Handbuch auf der Seite zu dem, woran Sie gerade arbeiten.</translation>
    </message>
    <message>
        <source>Release of the results of run %1</source>
        <translation>Freigabe der Ergebnisse des Laufs %1</translation>
    </message>
    <message>
        <source>Release of the amended results of run %1 (correction %2)</source>
        <translation>Freigabe der geänderten Ergebnisse des Laufs %1 (Korrektur %2)</translation>
    </message>
    <message>
        <source>Re&amp;view Release...</source>
        <translation>Freigabe &amp;prüfen...</translation>
    </message>
    <message>
        <source>A second person reviews the released results and signs the review with their own account.</source>
        <translation>Eine zweite Person prüft die freigegebenen Ergebnisse und signiert die Prüfung mit ihrem eigenen Konto.</translation>
    </message>
    <message>
        <source>Review of the results of run %1, released by %2</source>
        <translation>Prüfung der Ergebnisse von Lauf %1, freigegeben von %2</translation>
    </message>
    <message>
        <source>Review of the amended results of run %1 (correction %2), released by %3</source>
        <translation>Prüfung der geänderten Ergebnisse von Lauf %1 (Korrektur %2), freigegeben von %3</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>amended, not released</source>
        <translation>geändert, nicht freigegeben</translation>
    </message>
    <message>
        <source>released, reviewed</source>
        <translation>freigegeben, geprüft</translation>
    </message>
    <message>
        <source>released</source>
        <translation>freigegeben</translation>
    </message>
    <message>
        <source>not released</source>
        <translation>nicht freigegeben</translation>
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
        <translation>Tavrin-Optionen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Laboratory system</source>
        <translation>Laborsystem</translation>
    </message>
    <message>
        <source>Run history</source>
        <translation>Laufverlauf</translation>
    </message>
</context>
<context>
    <name>TvPlateImport</name>
    <message>
        <source>Import plate reader file</source>
        <translation>Datei des Plattenlesers importieren</translation>
    </message>
    <message>
        <source>Paste plate</source>
        <translation>Platte einfügen</translation>
    </message>
    <message>
        <source>the clipboard</source>
        <translation>der Zwischenablage</translation>
    </message>
    <message>
        <source>%1 plate blocks were found in %2. Choose the one to take; the suggested one is chosen.</source>
        <translation>In %2 wurden %1 Plattenblöcke gefunden. Wählen Sie den zu übernehmenden; der vorgeschlagene ist ausgewählt.</translation>
    </message>
    <message>
        <source>This plate was found in %1.</source>
        <translation>Diese Platte wurde in %1 gefunden.</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Block</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Found at</source>
        <translation>Fundstelle</translation>
    </message>
    <message>
        <source>Lines 1–8</source>
        <translation>Zeilen 1–8</translation>
    </message>
    <message>
        <source>(suggested)</source>
        <translation>(vorgeschlagen)</translation>
    </message>
    <message>
        <source>blocks %1 and %2</source>
        <translation>Blöcke %1 und %2</translation>
    </message>
    <message>
        <source>sheet %1, row %2</source>
        <translation>Blatt %1, Zeile %2</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>Zeile %1</translation>
    </message>
    <message>
        <source>The wells as they will be taken:</source>
        <translation>Die Wells, wie sie übernommen werden:</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Read on %1</source>
        <translation>Gemessen am %1</translation>
    </message>
    <message>
        <source>Not taken from the file:</source>
        <translation>Nicht aus der Datei übernommen:</translation>
    </message>
    <message>
        <source>Taken: %1</source>
        <translation>Übernommen: %1</translation>
    </message>
    <message>
        <source>%1 plate blocks were found in %2. None is suggested: choose the one to take.</source>
        <translation>In %2 wurden %1 Plattenblöcke gefunden. Keiner wird vorgeschlagen: Wählen Sie den zu übernehmenden.</translation>
    </message>
    <message>
        <source>This plate was found in %1. It is not suggested: choose it to take it.</source>
        <translation>Diese Platte wurde in %1 gefunden. Sie wird nicht vorgeschlagen: Wählen Sie sie aus, um sie zu übernehmen.</translation>
    </message>
    <message>
        <source>… and %1 more</source>
        <translation>… und %1 weitere</translation>
    </message>
    <message>
        <source>Reader&apos;s header: %1</source>
        <translation>Kopfzeilen des Plattenlesers: %1</translation>
    </message>
</context>
<context>
    <name>TvRawdata</name>
    <message>
        <source>Invalid format on clipboard. Failed to paste into grid.</source>
        <translation>Ungültiges Format in der Zwischenablage. Das Einfügen ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The clipboard source does not match the expected column or row.</source>
        <translation>Der Inhalt der Zwischenablage passt nicht zu den erwarteten Zeilen oder Spalten.</translation>
    </message>
    <message>
        <source>The clipboard source has different columns count. Failed to paste into grid.</source>
        <translation>Die Zeilen in der Zwischenablage haben unterschiedlich viele Spalten. Das Einfügen ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The clipboard source contains more items than the column or row. Do you wish to proceed?</source>
        <translation>Die Zwischenablage enthält mehr Zeilen oder Spalten als die Platte. Fortfahren?</translation>
    </message>
    <message>
        <source>Plate</source>
        <translation>Platte</translation>
    </message>
    <message>
        <source>The 96 wells, rows A to H and columns 1 to 12. Each well says its subject, tube and value; the arrow keys move, typing a number enters the well&apos;s value.</source>
        <translation>Die 96 Wells, Zeilen A bis H und Spalten 1 bis 12. Jedes Well nennt Proband, Röhrchen und Wert; die Pfeiltasten bewegen, eine getippte Zahl wird zum Wert des Wells.</translation>
    </message>
</context>
<context>
    <name>TvRawdataFmt</name>
    <message>
        <source>Manual Data Format</source>
        <translation>Manuelles Layout</translation>
    </message>
    <message>
        <source>Item Type</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Standards</source>
        <translation>Standards</translation>
    </message>
    <message>
        <source>Subject Samples</source>
        <translation>Probandenproben</translation>
    </message>
    <message>
        <source>Samples Type</source>
        <translation>Probenart</translation>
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
        <translation>Senkrecht</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Waagerecht</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>Einzeln</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Als Nächstes</translation>
    </message>
    <message>
        <source>Samples</source>
        <translation>Proben</translation>
    </message>
    <message>
        <source>Clear All %1</source>
        <translation>Alle %1 löschen</translation>
    </message>
    <message>
        <source> Orientation</source>
        <translation>: Richtung</translation>
    </message>
    <message>
        <source>In-Tube(Nil, TB1, TB2, Mitogen)</source>
        <translation>In-Tube(Nil, TB1, TB2, Mitogen)</translation>
    </message>
    <message>
        <source>The grid marks TB1 as A and TB2 as B.</source>
        <translation>Das Raster kennzeichnet TB1 mit A und TB2 mit B.</translation>
    </message>
</context>
<context>
    <name>TvReason</name>
    <message>
        <source>&amp;Details:</source>
        <translation>&amp;Einzelheiten:</translation>
    </message>
    <message>
        <source>Details of the reason</source>
        <translation>Einzelheiten des Grundes</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Reason:</source>
        <translation>&amp;Grund:</translation>
    </message>
    <message>
        <source>Choose a reason</source>
        <translation>Grund wählen</translation>
    </message>
    <message>
        <source>Required: say what happened</source>
        <translation>Erforderlich: beschreiben Sie, was geschah</translation>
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
        <translation>Der Bericht wurde gespeichert als:</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Druckvorschau</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Copies:</source>
        <translation>Exemplare:</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Drucker</translation>
    </message>
    <message>
        <source>Printer Properties</source>
        <translation>Druckereigenschaften</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Print Standard Curve and Plate Formatting</source>
        <translation>Standardkurve und Plattenlayout drucken</translation>
    </message>
    <message>
        <source>All Subjects (Group Report)</source>
        <translation>Alle Probanden (Sammelbericht)</translation>
    </message>
    <message>
        <source>All Subjects (Individual Report)</source>
        <translation>Alle Probanden (Einzelberichte)</translation>
    </message>
    <message>
        <source>Single Subject Report</source>
        <translation>Bericht für einen Probanden</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Proband:</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>No printer is installed.</source>
        <translation>Es ist kein Drucker eingerichtet.</translation>
    </message>
    <message>
        <source>&amp;Print…</source>
        <translation>&amp;Drucken…</translation>
    </message>
    <message>
        <source>&amp;Save as PDF</source>
        <translation>Als PDF &amp;speichern</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
</context>
<context>
    <name>TvSign</name>
    <message>
        <source>Sign</source>
        <translation>Signieren</translation>
    </message>
    <message>
        <source>Meaning of this signature: %1. Your account name and password are your signature; the report and the audit trail show your name, the date and time and this meaning.</source>
        <translation>Bedeutung dieser Signatur: %1. Ihr Kontoname und Ihr Kennwort sind Ihre Signatur; der Bericht und der Audit-Trail zeigen Ihren Namen, Datum und Uhrzeit und diese Bedeutung.</translation>
    </message>
    <message>
        <source>amended</source>
        <translation>geändert</translation>
    </message>
    <message>
        <source>released</source>
        <translation>freigegeben</translation>
    </message>
    <message>
        <source>&amp;Account:</source>
        <translation>&amp;Konto:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>Kenn&amp;wort:</translation>
    </message>
    <message>
        <source>&amp;Sign</source>
        <translation>&amp;Signieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Konto</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Kennwort</translation>
    </message>
    <message>
        <source>Why the signature was refused</source>
        <translation>Warum die Signatur abgelehnt wurde</translation>
    </message>
    <message>
        <source>%1 Try again (attempt %2 of %3).</source>
        <translation>%1 Versuchen Sie es erneut (Versuch %2 von %3).</translation>
    </message>
    <message>
        <source>reviewed</source>
        <translation>geprüft</translation>
    </message>
    <message>
        <source>%1
Nothing was signed.</source>
        <translation>%1
Es wurde nichts signiert.</translation>
    </message>
</context>
<context>
    <name>TvTestProperty</name>
    <message>
        <source>Test Property</source>
        <translation>Testeigenschaften</translation>
    </message>
    <message>
        <source>Save to change</source>
        <translation>Änderung speichern</translation>
    </message>
</context>
<context>
    <name>TvTestPropertyDlg</name>
    <message>
        <source>Test property</source>
        <translation>Testeigenschaften</translation>
    </message>
    <message>
        <source>Type the information of the test which contains Test Date, Test Number, Kit batch Number and an Operator.</source>
        <translation>Geben Sie Testdatum, Testnummer, Kit-Chargennummer und Bearbeiter des Tests ein.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>TvViewNames</name>
    <message>
        <source>Edit view names</source>
        <translation>Anzeigenamen bearbeiten</translation>
    </message>
    <message>
        <source>To edit the view names on the each cells, press enter or double click the cell and then edit it.<byte value="xd"/>
Prefix: %1</source>
        <translation>Um einen Anzeigenamen zu ändern, die Zelle doppelt anklicken oder die Eingabetaste drücken.&#xd;
Präfix: %1</translation>
    </message>
    <message>
        <source>To edit the view names on the each cells, press enter or double click the cell and then edit it.</source>
        <translation>Um einen Anzeigenamen zu ändern, die Zelle doppelt anklicken oder die Eingabetaste drücken.</translation>
    </message>
    <message>
        <source>New prefix</source>
        <translation>Neues Präfix</translation>
    </message>
    <message>
        <source>This will appear on front of each cells. To apply prefix press enter.</source>
        <translation>Es wird jedem Namen vorangestellt. Zum Anwenden die Eingabetaste drücken.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Prefix</source>
        <translation>Präfix</translation>
    </message>
    <message>
        <source>View names on the plate</source>
        <translation>Anzeigenamen auf der Platte</translation>
    </message>
</context>
</TS>
