<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>TAccountCheck</name>
    <message>
        <source>The password cannot be checked on this computer (%1). The system&apos;s administrator sets up signing for the program&apos;s PAM service &quot;%2&quot;.</source>
        <translation>이 컴퓨터에서 비밀번호를 확인할 수 없습니다(%1). 시스템 관리자가 프로그램의 PAM 서비스 "%2"에 서명을 설정해야 합니다.</translation>
    </message>
    <message>
        <source>The account name or the password is wrong.</source>
        <translation>계정 이름 또는 비밀번호가 틀렸습니다.</translation>
    </message>
    <message>
        <source>This account may not sign on this computer.</source>
        <translation>이 계정은 이 컴퓨터에서 서명할 수 없습니다.</translation>
    </message>
    <message>
        <source>The account has expired: it cannot sign.</source>
        <translation>계정이 만료되어 서명할 수 없습니다.</translation>
    </message>
    <message>
        <source>The account&apos;s password has expired: change it, then sign.</source>
        <translation>계정의 비밀번호가 만료되었습니다. 비밀번호를 바꾼 다음 서명하십시오.</translation>
    </message>
    <message>
        <source>Enter the account name.</source>
        <translation>계정 이름을 입력하십시오.</translation>
    </message>
    <message>
        <source>Enter the password.</source>
        <translation>비밀번호를 입력하십시오.</translation>
    </message>
</context>
<context>
    <name>TChangeReason</name>
    <message>
        <source>Transcription error</source>
        <translation>전사 오류</translation>
    </message>
    <message>
        <source>Wrong well assignment</source>
        <translation>잘못된 웰 지정</translation>
    </message>
    <message>
        <source>Subject identification corrected</source>
        <translation>대상자 식별 정정</translation>
    </message>
    <message>
        <source>Plate read again</source>
        <translation>플레이트 재측정</translation>
    </message>
    <message>
        <source>Test details corrected</source>
        <translation>검사 정보 정정</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>기타</translation>
    </message>
</context>
<context>
    <name>TPlateDelegate</name>
    <message>
        <source>&quot;%1&quot; is not a reading. Type a number with &quot;%2&quot; as the decimal separator and no thousands separator or exponent, or &quot;over&quot;.</source>
        <translation>"%1"은(는) 측정값이 아닙니다. 소수점 "%2"를 쓰고 천 단위 구분 기호나 지수 없이 숫자를 입력하거나 "over"를 입력하십시오.</translation>
    </message>
</context>
<context>
    <name>TPlateImport</name>
    <message>
        <source>%1 columns</source>
        <translation>%1열</translation>
    </message>
    <message>
        <source>1 column past the 12th left out</source>
        <translation>12열 이후 1개 열 제외</translation>
    </message>
    <message>
        <source>%1 columns past the 12th left out</source>
        <translation>12열 이후 %1개 열 제외</translation>
    </message>
    <message>
        <source>decimal commas converted</source>
        <translation>소수점 쉼표 변환</translation>
    </message>
    <message>
        <source>decimal points converted</source>
        <translation>소수점 마침표 변환</translation>
    </message>
    <message>
        <source>No read near 450 nm: the file&apos;s reads are at %1. Take one only if it is the read to analyse.</source>
        <translation>450 nm 부근의 측정값이 없습니다. 이 파일의 측정 파장은 %1입니다. 분석할 측정값이 맞을 때만 가져오십시오.</translation>
    </message>
</context>
<context>
    <name>TPlateIntake</name>
    <message>
        <source>Lines 1–8, columns 1–%1, as pasted</source>
        <translation>1–8행, 1–%1열, 붙여넣은 그대로</translation>
    </message>
    <message>
        <source>Lines 1–8, as pasted</source>
        <translation>1–8행, 붙여넣은 그대로</translation>
    </message>
</context>
<context>
    <name>TPlateModel</name>
    <message>
        <source>%1, no plate</source>
        <translation>%1, 플레이트 없음</translation>
    </message>
    <message>
        <source>%1, not on the plate</source>
        <translation>%1, 플레이트에 없음</translation>
    </message>
    <message>
        <source>no value</source>
        <translation>값 없음</translation>
    </message>
    <message>
        <source>value %1</source>
        <translation>값 %1</translation>
    </message>
    <message>
        <source>%1, standard %2, %3</source>
        <translation>%1, 표준 %2, %3</translation>
    </message>
    <message>
        <source>Nil tube</source>
        <translation>Nil 튜브</translation>
    </message>
    <message>
        <source>TB Antigen tube</source>
        <translation>TB Antigen 튜브</translation>
    </message>
    <message>
        <source>Mitogen tube</source>
        <translation>Mitogen 튜브</translation>
    </message>
    <message>
        <source>subject %1, no ID</source>
        <translation>피검자 %1, ID 없음</translation>
    </message>
    <message>
        <source>subject %1, ID %2</source>
        <translation>피검자 %1, ID %2</translation>
    </message>
    <message>
        <source>%1, %2, %3, %4</source>
        <translation>%1, %2, %3, %4</translation>
    </message>
    <message>
        <source>%1, empty, %2</source>
        <translation>%1, 빈 웰, %2</translation>
    </message>
    <message>
        <source>TB1 tube</source>
        <translation>TB1 튜브</translation>
    </message>
    <message>
        <source>TB2 tube</source>
        <translation>TB2 튜브</translation>
    </message>
</context>
<context>
    <name>TPropertyFields</name>
    <message>
        <source>Test Date:</source>
        <translation>검사 일자:</translation>
    </message>
    <message>
        <source>&amp;Test Number:</source>
        <translation>검사 번호(&amp;T):</translation>
    </message>
    <message>
        <source>&amp;Kit Batch Number:</source>
        <translation>키트 배치 번호(&amp;K):</translation>
    </message>
    <message>
        <source>O&amp;perator:</source>
        <translation>검사자(&amp;P):</translation>
    </message>
    <message>
        <source>select a date</source>
        <translation>날짜 선택</translation>
    </message>
</context>
<context>
    <name>TQcTrend</name>
    <message>
        <source>QC trend not checked: the history store cannot be reached. The run is kept and will be sent.</source>
        <translation>QC 추세를 확인하지 않았습니다: 실행 이력 저장소에 연결할 수 없습니다. 실행은 보관되었다가 전송됩니다.</translation>
    </message>
    <message>
        <source>QC trend not checked: the run has no kit batch number.</source>
        <translation>QC 추세를 확인하지 않았습니다: 실행에 키트 배치 번호가 없습니다.</translation>
    </message>
    <message>
        <source>QC trend not checked: %1</source>
        <translation>QC 추세를 확인하지 않았습니다: %1</translation>
    </message>
    <message>
        <source>Westgard %1 warning: %2, runs %3</source>
        <translation>Westgard %1 경고: %2, 실행 %3</translation>
    </message>
    <message>
        <source>Westgard %1 violated: %2, runs %3</source>
        <translation>Westgard %1 위반: %2, 실행 %3</translation>
    </message>
    <message>
        <source>QC trend: the run is not in the history.</source>
        <translation>QC 추세: 이 실행이 이력에 없습니다.</translation>
    </message>
    <message>
        <source>QC trend: collecting the baseline of kit batch %1 (%2 of %3 valid runs).</source>
        <translation>QC 추세: 키트 배치 %1의 기준값을 모으는 중입니다 (유효한 실행 %3개 중 %2개).</translation>
    </message>
    <message>
        <source>QC trend: no Westgard rule broken.</source>
        <translation>QC 추세: 위반된 Westgard 규칙이 없습니다.</translation>
    </message>
    <message>
        <source>%1 mean</source>
        <translation>%1 평균</translation>
    </message>
    <message>
        <source>correlation r</source>
        <translation>상관 계수 r</translation>
    </message>
    <message>
        <source>slope</source>
        <translation>기울기</translation>
    </message>
    <message>
        <source>QC trend not checked: the history store cannot be reached.</source>
        <translation>QC 추세를 확인하지 않았습니다: 실행 이력 저장소에 연결할 수 없습니다.</translation>
    </message>
    <message>
        <source>Westgard %1 violated within run %2: %3</source>
        <translation>Westgard %1 위반 (실행 %2 안에서): %3</translation>
    </message>
</context>
<context>
    <name>TRelease</name>
    <message>
        <source>Not released</source>
        <translation>릴리스되지 않음</translation>
    </message>
    <message>
        <source>Amended after release %1, not released again: %2</source>
        <translation>릴리스 %1 이후 수정됨, 아직 다시 릴리스되지 않음: %2</translation>
    </message>
    <message>
        <source>Released by %1 on %2</source>
        <translation>%2에 %1이(가) 릴리스함</translation>
    </message>
    <message>
        <source>Released (correction %1) by %2 on %3</source>
        <translation>%3에 %2이(가) 릴리스함 (정정 %1)</translation>
    </message>
    <message>
        <source>Signed by %1 (%2) on %3, meaning: released</source>
        <translation>%3에 %1(%2) 서명, 의미: 릴리스</translation>
    </message>
    <message>
        <source>Signed by %1 (%2) on %3, meaning: amended (correction %4)</source>
        <translation>%3에 %1(%2) 서명, 의미: 수정(정정 %4)</translation>
    </message>
    <message>
        <source>The results are not released: only a release is reviewed.</source>
        <translation>결과가 릴리스되지 않았습니다. 검토는 릴리스에 대해서만 합니다.</translation>
    </message>
    <message>
        <source>The results were changed after release %1: release them again, then review that release.</source>
        <translation>릴리스 %1 이후 결과가 변경되었습니다. 다시 릴리스한 다음 그 릴리스를 검토하십시오.</translation>
    </message>
    <message>
        <source>This release was reviewed already, by %1 (%2).</source>
        <translation>이 릴리스는 이미 %1(%2)이(가) 검토했습니다.</translation>
    </message>
    <message>
        <source>The results were released by %1: a second person reviews them, signing with their own account.</source>
        <translation>결과는 %1이(가) 릴리스했습니다. 검토는 다른 사람이 자신의 계정으로 서명하여 합니다.</translation>
    </message>
    <message>
        <source>%1; reviewed by %2 (%3) on %4</source>
        <translation>%1; %4에 %2(%3) 검토</translation>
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
        <translation>&lt;b&gt;피검자의 Tavrin 결과가 유효하려면 Nil 대조값이 8.0 IU/mL 이하여야 합니다.&lt;/b&gt;&lt;br&gt;&lt;br&gt;Nil 튜브는 피검자의 인터페론 감마 기저 수준을 나타내며, 이 값을 TB 항원 결과에서 뺍니다. 임상 연구에서 Nil 값이 8.0 IU/mL를 넘은 피검자는 0.25 % 미만이었습니다.&lt;br&gt;&lt;br&gt;검사의 판정 기준은 Nil 값보다 0.35 IU/mL 높고 TB 항원 - Nil 값이 Nil 값의 25 % 이상인 경우이며, 이 기준 이상인 피검자는 &lt;i&gt;M. tuberculosis&lt;/i&gt;에 감염되었을 가능성이 높습니다.&lt;br&gt;&lt;br&gt;측정값의 크기는 감염의 진행 정도를 나타내지 않으며, 양성 결과만으로 활동성 결핵이라 할 수 없습니다. 이를 위해서는 다른 진단 절차가 필요합니다.&lt;br&gt;&lt;br&gt;면역 반응 저하가 의심되면 Mitogen 대조 튜브를 추가하여 검사를 반복할 수 있습니다.&lt;br&gt;&lt;br&gt;자세한 내용은 제품 사용설명서의 "결과 해석" 항목을 참조하십시오.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Nil control must be ≤ 8.0 IU/mL and Mitogen - Nil must be ≥ 0.5 IU/mL OR TB Antigen - nil must be ≥ 0.35 IU/mL for a subject to have a valid Tavrin result.&lt;/b&gt;&lt;br&gt;&lt;br&gt;The Mitogen control usually gives the largest response of the three tubes; a Mitogen OD above the reader&apos;s range does not change the interpretation.&lt;br&gt;&lt;br&gt;The Nil tube shows the subject&apos;s background level of interferon-gamma, which is subtracted from the TB Antigen and the Mitogen results. In clinical studies fewer than 0.25 % of subjects had a Nil level above 8.0 IU/mL.&lt;br&gt;&lt;br&gt;The cut-off of the test is 0.35 IU/mL above the Nil level, with TB Antigen minus Nil at least 25 % of the Nil value; subjects at or above it are likely to be infected with &lt;i&gt;M. tuberculosis&lt;/i&gt;.&lt;br&gt;&lt;br&gt;The size of the level does not tell how far an infection has progressed, and a positive result alone does not mean active tuberculosis disease; other diagnostic procedures are needed for that.&lt;br&gt;&lt;br&gt;For details see &quot;Interpretation of Result&quot; in the package insert of the product.</source>
        <translation>&lt;b&gt;피검자의 Tavrin 결과가 유효하려면 Nil 대조값이 8.0 IU/mL 이하이고, Mitogen - Nil 값이 0.5 IU/mL 이상이거나 TB 항원 - Nil 값이 0.35 IU/mL 이상이어야 합니다.&lt;/b&gt;&lt;br&gt;&lt;br&gt;Mitogen 대조 튜브는 보통 세 튜브 중 가장 큰 반응을 보이며, Mitogen OD가 측정기 범위를 넘어도 해석은 달라지지 않습니다.&lt;br&gt;&lt;br&gt;Nil 튜브는 피검자의 인터페론 감마 기저 수준을 나타내며, 이 값을 TB 항원 결과와 Mitogen 결과에서 뺍니다. 임상 연구에서 Nil 값이 8.0 IU/mL를 넘은 피검자는 0.25 % 미만이었습니다.&lt;br&gt;&lt;br&gt;검사의 판정 기준은 Nil 값보다 0.35 IU/mL 높고 TB 항원 - Nil 값이 Nil 값의 25 % 이상인 경우이며, 이 기준 이상인 피검자는 &lt;i&gt;M. tuberculosis&lt;/i&gt;에 감염되었을 가능성이 높습니다.&lt;br&gt;&lt;br&gt;측정값의 크기는 감염의 진행 정도를 나타내지 않으며, 양성 결과만으로 활동성 결핵이라 할 수 없습니다. 이를 위해서는 다른 진단 절차가 필요합니다.&lt;br&gt;&lt;br&gt;자세한 내용은 제품 사용설명서의 "결과 해석" 항목을 참조하십시오.</translation>
    </message>
    <message>
        <source>Tavrin Result</source>
        <translation>Tavrin 결과</translation>
    </message>
    <message>
        <source>Run Date:</source>
        <translation>검사 일자:</translation>
    </message>
    <message>
        <source>Operator:</source>
        <translation>검사자:</translation>
    </message>
    <message>
        <source>Run Number:</source>
        <translation>검사 번호:</translation>
    </message>
    <message>
        <source>Kit Batch Number:</source>
        <translation>키트 배치 번호:</translation>
    </message>
    <message>
        <source>Results (IU/mL)</source>
        <translation>결과 (IU/mL)</translation>
    </message>
    <message>
        <source>Subject ID</source>
        <translation>피검자 ID</translation>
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
        <translation>결과</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>서명</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>날짜</translation>
    </message>
    <message>
        <source>Std</source>
        <translation>표준</translation>
    </message>
    <message>
        <source>Conc</source>
        <translation>농도</translation>
    </message>
    <message>
        <source>% CV</source>
        <translation>% CV</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>평균</translation>
    </message>
    <message>
        <source>QC Result</source>
        <translation>QC 결과</translation>
    </message>
    <message>
        <source>Intercept: </source>
        <translation>절편: </translation>
    </message>
    <message>
        <source>Slope: </source>
        <translation>기울기: </translation>
    </message>
    <message>
        <source>Correlation Coefficient: </source>
        <translation>상관 계수: </translation>
    </message>
    <message>
        <source>Raw Data(OD)</source>
        <translation>원시 데이터(OD)</translation>
    </message>
    <message>
        <source>&lt;I&gt;M.tuberculosis&lt;/i&gt; infection NOT likely</source>
        <translation>&lt;i&gt;M.tuberculosis&lt;/i&gt; 감염 가능성 낮음</translation>
    </message>
    <message>
        <source>&lt;i&gt;M.tuberculosis&lt;/i&gt; infection likely</source>
        <translation>&lt;i&gt;M.tuberculosis&lt;/i&gt; 감염 가능성 높음</translation>
    </message>
    <message>
        <source>Results are indeterminate for</source>
        <translation>TB 항원 반응성에 대한</translation>
    </message>
    <message>
        <source>TB Antigen responsiveness</source>
        <translation>결과 판정 불가</translation>
    </message>
    <message>
        <source>≥ 0.35 and &lt; 25% of Nil value</source>
        <translation>≥ 0.35 이고 Nil 값의 25% 미만</translation>
    </message>
    <message>
        <source>≥ 0.35 and ≥ 25% of Nil value</source>
        <translation>≥ 0.35 이고 Nil 값의 25% 이상</translation>
    </message>
    <message>
        <source>(IU/mL)</source>
        <translation>(IU/mL)</translation>
    </message>
    <message>
        <source>TB Antigen minus Nil</source>
        <translation>TB 항원 - Nil</translation>
    </message>
    <message>
        <source>Tavrin</source>
        <translation>Tavrin</translation>
    </message>
    <message>
        <source>Report/Interpretation</source>
        <translation>보고/해석</translation>
    </message>
    <message>
        <source>Negative</source>
        <translation>음성</translation>
    </message>
    <message>
        <source>Positive</source>
        <translation>양성</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>무관</translation>
    </message>
    <message>
        <source>Indeterminate</source>
        <translation>판정 불가</translation>
    </message>
    <message>
        <source>Mitogen minus Nil</source>
        <translation>Mitogen - Nil</translation>
    </message>
    <message>
        <source>Tavrin results are interpreted as follows:</source>
        <translation>Tavrin 결과는 다음과 같이 해석합니다:</translation>
    </message>
    <message>
        <source>Diagnosing or excluding tuberculosis disease and judging the probability of latent infection require epidemiological, historical, medical and diagnostic findings to be considered together with Tavrin results.</source>
        <translation>결핵의 진단이나 배제, 잠복 결핵 감염 가능성의 판단에는 Tavrin 결과와 함께 역학적, 병력, 의학적 및 진단 소견을 종합하여 고려해야 합니다.</translation>
    </message>
    <message>
        <source>INVALID RUN – NOT FOR REPORTING</source>
        <translation>무효 검사 – 보고용 아님</translation>
    </message>
    <message>
        <source>The results (%1, %2, %3) and the QC outcomes (Pass, Fail) are printed in English, as the exported result files write them; so are the reasons given for an invalid run.</source>
        <translation>결과(%1, %2, %3)와 QC 판정(Pass, Fail)은 내보낸 결과 파일과 같이 영어로 인쇄되며, 무효 검사의 사유도 영어로 인쇄됩니다.</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>버전: %1</translation>
    </message>
    <message>
        <source>QC trend across runs (Westgard rules)</source>
        <translation>실행 간 QC 추세 (Westgard 규칙)</translation>
    </message>
    <message>
        <source>Results:</source>
        <translation>결과:</translation>
    </message>
    <message>
        <source>Audit trail entry:</source>
        <translation>감사 추적 항목:</translation>
    </message>
    <message>
        <source>&lt;b&gt;Nil control must be ≤ 8.0 IU/mL and Mitogen - Nil must be ≥ 0.5 IU/mL OR TB1 - Nil or TB2 - Nil must be ≥ 0.35 IU/mL for a subject to have a valid Tavrin result.&lt;/b&gt;&lt;br&gt;&lt;br&gt;The kit has two TB Antigen tubes, TB1 and TB2. Either one at or above the cut-off makes the result POSITIVE; a NEGATIVE result needs both below it.&lt;br&gt;&lt;br&gt;The Nil tube shows the subject&apos;s background level of interferon-gamma, which is subtracted from the TB1, TB2 and Mitogen results. In clinical studies fewer than 0.25 % of subjects had a Nil level above 8.0 IU/mL.&lt;br&gt;&lt;br&gt;The cut-off of the test is 0.35 IU/mL above the Nil level, with TB1 or TB2 minus Nil at least 25 % of the Nil value; subjects at or above it are likely to be infected with &lt;i&gt;M. tuberculosis&lt;/i&gt;.&lt;br&gt;&lt;br&gt;The size of the level does not tell how far an infection has progressed, and a positive result alone does not mean active tuberculosis disease; other diagnostic procedures are needed for that.&lt;br&gt;&lt;br&gt;For details see &quot;Interpretation of Result&quot; in the package insert of the product.</source>
        <translation>&lt;b&gt;피검자의 Tavrin 결과가 유효하려면 Nil 대조값이 8.0 IU/mL 이하이고, Mitogen - Nil 값이 0.5 IU/mL 이상이거나 TB1 - Nil 또는 TB2 - Nil 값이 0.35 IU/mL 이상이어야 합니다.&lt;/b&gt;&lt;br&gt;&lt;br&gt;이 키트에는 TB 항원 튜브가 TB1과 TB2 두 개 있습니다. 둘 중 하나라도 판정 기준 이상이면 결과는 POSITIVE이며, NEGATIVE가 되려면 두 튜브 모두 기준 미만이어야 합니다.&lt;br&gt;&lt;br&gt;Nil 튜브는 피검자의 인터페론 감마 기저 수준을 나타내며, 이 값을 TB1, TB2 및 Mitogen 결과에서 뺍니다. 임상 연구에서 Nil 값이 8.0 IU/mL를 넘은 피검자는 0.25 % 미만이었습니다.&lt;br&gt;&lt;br&gt;검사의 판정 기준은 Nil 값보다 0.35 IU/mL 높고 TB1 또는 TB2 - Nil 값이 Nil 값의 25 % 이상인 경우이며, 이 기준 이상인 피검자는 &lt;i&gt;M. tuberculosis&lt;/i&gt;에 감염되었을 가능성이 높습니다.&lt;br&gt;&lt;br&gt;측정값의 크기는 감염의 진행 정도를 나타내지 않으며, 양성 결과만으로 활동성 결핵이라 할 수 없습니다. 이를 위해서는 다른 진단 절차가 필요합니다.&lt;br&gt;&lt;br&gt;자세한 내용은 제품 사용설명서의 "결과 해석" 항목을 참조하십시오.</translation>
    </message>
    <message>
        <source>TB1 or TB2 minus Nil</source>
        <translation>TB1 또는 TB2 - Nil</translation>
    </message>
</context>
<context>
    <name>TStdCalc</name>
    <message>
        <source>S1 mean OD below 0.600</source>
        <translation>S1 평균 OD 0.600 미만</translation>
    </message>
    <message>
        <source>S1 CV above 15 %</source>
        <translation>S1 CV 15 % 초과</translation>
    </message>
    <message>
        <source>S2 CV above 15 %</source>
        <translation>S2 CV 15 % 초과</translation>
    </message>
    <message>
        <source>S3 replicates 0.040 OD or more apart</source>
        <translation>S3 반복 측정값 차이 0.040 OD 이상</translation>
    </message>
    <message>
        <source>S4 replicates too far apart</source>
        <translation>S4 반복 측정값 차이 과다</translation>
    </message>
    <message>
        <source>S4 mean OD above 0.150</source>
        <translation>S4 평균 OD 0.150 초과</translation>
    </message>
    <message>
        <source>correlation coefficient 0.98 or below</source>
        <translation>상관 계수 0.98 이하</translation>
    </message>
</context>
<context>
    <name>TTestDocument</name>
    <message>
        <source>Untitled test</source>
        <translation>제목 없는 검사</translation>
    </message>
    <message>
        <source>Edit well %1</source>
        <translation>웰 %1 편집</translation>
    </message>
    <message>
        <source>Edit values</source>
        <translation>값 편집</translation>
    </message>
    <message>
        <source>Rename subjects</source>
        <translation>피검자 이름 변경</translation>
    </message>
    <message>
        <source>Change test properties</source>
        <translation>검사 속성 변경</translation>
    </message>
    <message>
        <source>Replace plate</source>
        <translation>플레이트 교체</translation>
    </message>
    <message>
        <source>Change layout</source>
        <translation>배치 변경</translation>
    </message>
    <message>
        <source>The current test has changes that are not saved. Save them first?</source>
        <translation>현재 검사에 저장하지 않은 변경 사항이 있습니다. 먼저 저장하시겠습니까?</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>모두 지우기</translation>
    </message>
    <message>
        <source>Write-in test</source>
        <translation>직접 입력</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>붙여넣기</translation>
    </message>
    <message>
        <source>Import plate reader file</source>
        <translation>플레이트 리더 파일 가져오기</translation>
    </message>
    <message>
        <source>No plate was found on the clipboard.</source>
        <translation>클립보드에서 플레이트를 찾지 못했습니다.</translation>
    </message>
    <message>
        <source>No plate was found in %1.</source>
        <translation>%1에서 플레이트를 찾지 못했습니다.</translation>
    </message>
    <message>
        <source>Tavrin looks for the 8 rows of a plate: 8 lines of values, a grid labelled A–H and 1–12, or a list of wells, in a text file or an .xlsx workbook.</source>
        <translation>Tavrin은 텍스트 파일이나 .xlsx 통합 문서에서 플레이트의 8개 행을 찾습니다: 값이 있는 8줄, A–H와 1–12로 표시된 격자, 또는 웰 목록.</translation>
    </message>
    <message>
        <source>Imported from %1: %2</source>
        <translation>%1에서 가져옴: %2</translation>
    </message>
    <message>
        <source>Pasted: %1</source>
        <translation>붙여넣음: %1</translation>
    </message>
    <message>
        <source>read on %1; the test date %2 that was given stays</source>
        <translation>측정일 %1; 입력한 검사 일자 %2 유지</translation>
    </message>
    <message>
        <source>read on %1, taken as the test date</source>
        <translation>측정일 %1, 검사 일자로 사용함</translation>
    </message>
    <message>
        <source>Load layout</source>
        <translation>배치 불러오기</translation>
    </message>
    <message>
        <source>Default layout</source>
        <translation>기본 배치</translation>
    </message>
    <message>
        <source>These results were released. Changing them (%1) makes an amendment: the test has to be calculated and released again, and the laboratory system then receives the new results as a correction. Why are they changed?</source>
        <translation>이 결과는 이미 릴리스되었습니다. 변경(%1)하면 수정이 됩니다: 검사를 다시 계산하고 릴리스해야 하며, 검사실 시스템은 새 결과를 정정으로 받습니다. 변경하는 이유는 무엇입니까?</translation>
    </message>
    <message>
        <source>Import names</source>
        <translation>이름 가져오기</translation>
    </message>
    <message>
        <source>The results cannot be released:</source>
        <translation>결과를 릴리스할 수 없습니다:</translation>
    </message>
    <message>
        <source>This test was calculated. Why is it changed (%1)? The reason is kept in the audit trail with the change.</source>
        <translation>이 검사는 계산되었습니다. 왜 변경합니까(%1)? 이유는 변경과 함께 감사 추적에 기록됩니다.</translation>
    </message>
    <message>
        <source>This test was calculated. Why is the step &quot;%1&quot; undone? The reason is kept in the audit trail with the change.</source>
        <translation>이 검사는 계산되었습니다. "%1" 단계를 왜 실행 취소합니까? 이유는 변경과 함께 감사 추적에 기록됩니다.</translation>
    </message>
    <message>
        <source>This test was calculated. Why is the step &quot;%1&quot; done again? The reason is kept in the audit trail with the change.</source>
        <translation>이 검사는 계산되었습니다. "%1" 단계를 왜 다시 실행합니까? 이유는 변경과 함께 감사 추적에 기록됩니다.</translation>
    </message>
    <message>
        <source>The release cannot be reviewed:</source>
        <translation>릴리스를 검토할 수 없습니다:</translation>
    </message>
</context>
<context>
    <name>TsvcI18n</name>
    <message>
        <source>Year</source>
        <translation>년</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>월</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>일</translation>
    </message>
    <message>
        <source>Valid ELISA test run.</source>
        <translation>유효한 ELISA 검사입니다.</translation>
    </message>
    <message>
        <source>&lt;B&gt;Warning:&lt;/B&gt; QC Criteria not met. Refer to the Package Insert; &quot;Quality Control of Test&quot;. ELISA is invalid and must be repeated.</source>
        <translation>&lt;B&gt;경고:&lt;/B&gt; QC 기준을 충족하지 못했습니다. 제품 사용설명서의 "검사의 품질 관리"를 참조하십시오. 이 ELISA는 무효이며 다시 해야 합니다.</translation>
    </message>
</context>
<context>
    <name>TvAbout</name>
    <message>
        <source>Release: </source>
        <translation>릴리스: </translation>
    </message>
    <message>
        <source>Build: </source>
        <translation>빌드: </translation>
    </message>
    <message>
        <source>About Tavrin</source>
        <translation>Tavrin 정보</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>확인(&amp;O)</translation>
    </message>
    <message>
        <source>Tavrin

Version %1
A report tool for interferon-gamma release assays.</source>
        <translation>Tavrin

버전 %1
인터페론 감마 분비 검사 보고 도구입니다.</translation>
    </message>
</context>
<context>
    <name>TvCalcMtrl</name>
    <message>
        <source>In-Tube(Nil, Antigen)</source>
        <translation>In-Tube(Nil, 항원)</translation>
    </message>
    <message>
        <source>In-Tube(Nil, Antigen, Mitogen)</source>
        <translation>In-Tube(Nil, 항원, Mitogen)</translation>
    </message>
    <message>
        <source>Subject ID</source>
        <translation>피검자 ID</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>결과</translation>
    </message>
    <message>
        <source>INVALID RUN – NOT FOR REPORTING</source>
        <translation>무효 검사 – 보고용 아님</translation>
    </message>
    <message>
        <source>The run failed its quality control; these values are for troubleshooting only.</source>
        <translation>이 검사는 품질 관리 기준을 통과하지 못했습니다. 이 값은 문제 해결용으로만 사용하십시오.</translation>
    </message>
    <message>
        <source>Results, two-tube kit</source>
        <translation>결과, 2튜브 키트</translation>
    </message>
    <message>
        <source>Results, three-tube kit</source>
        <translation>결과, 3튜브 키트</translation>
    </message>
    <message>
        <source>One row per subject: its ID, each tube in IU/mL, the differences to Nil and the result. The arrow keys move from cell to cell.</source>
        <translation>피검자마다 한 행: ID, 각 튜브의 IU/mL 값, Nil과의 차이, 결과. 화살표 키로 셀 사이를 이동합니다.</translation>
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
        <translation>결과, 4튜브 키트</translation>
    </message>
</context>
<context>
    <name>TvCalcStd</name>
    <message>
        <source>Intercept:</source>
        <translation>절편:</translation>
    </message>
    <message>
        <source>Slope:</source>
        <translation>기울기:</translation>
    </message>
    <message>
        <source>Correlation Coefficient:</source>
        <translation>상관 계수:</translation>
    </message>
    <message>
        <source>Conc</source>
        <translation>농도</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>평균</translation>
    </message>
    <message>
        <source>%CV</source>
        <translation>%CV</translation>
    </message>
    <message>
        <source>QC Result</source>
        <translation>QC 결과</translation>
    </message>
    <message>
        <source>Calculated Plots:</source>
        <translation>계산된 그래프:</translation>
    </message>
    <message>
        <source>ln concentration (IU/mL)</source>
        <translation>ln 농도 (IU/mL)</translation>
    </message>
    <message>
        <source>ln OD</source>
        <translation>ln OD</translation>
    </message>
    <message>
        <source>Standards</source>
        <translation>표준</translation>
    </message>
    <message>
        <source>S1 to S4: concentration, mean OD, CV and the QC result, Pass or Fail, of each standard.</source>
        <translation>S1부터 S4까지: 각 표준의 농도, 평균 OD, CV와 QC 결과(Pass 또는 Fail).</translation>
    </message>
    <message>
        <source>Standard curve</source>
        <translation>표준 곡선</translation>
    </message>
    <message>
        <source>The means of S1 to S3 against their concentrations on log scales, with the fitted line.</source>
        <translation>S1부터 S3까지의 평균을 농도에 대해 로그 눈금으로 나타내고 적합선을 함께 표시합니다.</translation>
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
        <translation>설명서가 설치되어 있지 않습니다: %1 파일이 없습니다.</translation>
    </message>
    <message>
        <source>Tavrin Manual</source>
        <translation>Tavrin 설명서</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>목차</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>색인</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>검색</translation>
    </message>
    <message>
        <source>Look for a word of the index</source>
        <translation>색인에서 찾을 낱말</translation>
    </message>
    <message>
        <source>Look for</source>
        <translation>찾기</translation>
    </message>
    <message>
        <source>Manual page</source>
        <translation>설명서 페이지</translation>
    </message>
    <message>
        <source>First page of results</source>
        <translation>결과 첫 페이지</translation>
    </message>
    <message>
        <source>Previous page of results</source>
        <translation>결과 이전 페이지</translation>
    </message>
    <message>
        <source>Next page of results</source>
        <translation>결과 다음 페이지</translation>
    </message>
    <message>
        <source>Last page of results</source>
        <translation>결과 마지막 페이지</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>지우기</translation>
    </message>
</context>
<context>
    <name>TvHistory</name>
    <message>
        <source>Run date</source>
        <translation>검사 일자</translation>
    </message>
    <message>
        <source>Run number</source>
        <translation>검사 번호</translation>
    </message>
    <message>
        <source>Kit batch</source>
        <translation>키트 배치</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>검사자</translation>
    </message>
    <message>
        <source>Kit</source>
        <translation>키트</translation>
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
        <translation>피검자</translation>
    </message>
    <message>
        <source>QC trend</source>
        <translation>QC 추세</translation>
    </message>
    <message>
        <source>Calculated</source>
        <translation>계산 시각</translation>
    </message>
    <message>
        <source>By</source>
        <translation>작업자</translation>
    </message>
    <message>
        <source>File</source>
        <translation>파일</translation>
    </message>
    <message>
        <source>#</source>
        <translation>#</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>시각</translation>
    </message>
    <message>
        <source>User</source>
        <translation>사용자</translation>
    </message>
    <message>
        <source>Machine</source>
        <translation>컴퓨터</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>검사</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>이벤트</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>자세한 내용</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>무관</translation>
    </message>
    <message>
        <source>Valid runs</source>
        <translation>유효한 실행</translation>
    </message>
    <message>
        <source>Invalid runs</source>
        <translation>유효하지 않은 실행</translation>
    </message>
    <message>
        <source>With a POSITIVE subject</source>
        <translation>POSITIVE 피검자 포함</translation>
    </message>
    <message>
        <source>With an INDETERMINATE subject</source>
        <translation>INDETERMINATE 피검자 포함</translation>
    </message>
    <message>
        <source>With a QC trend rule broken</source>
        <translation>QC 추세 규칙 위반</translation>
    </message>
    <message>
        <source>Export the runs</source>
        <translation>실행 내보내기</translation>
    </message>
    <message>
        <source>Run History</source>
        <translation>실행 이력</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation>실행</translation>
    </message>
    <message>
        <source>QC Trends</source>
        <translation>QC 추세</translation>
    </message>
    <message>
        <source>Audit Trail</source>
        <translation>감사 추적</translation>
    </message>
    <message>
        <source>History: %1</source>
        <translation>이력: %1</translation>
    </message>
    <message>
        <source>From</source>
        <translation>시작</translation>
    </message>
    <message>
        <source>To</source>
        <translation>끝</translation>
    </message>
    <message>
        <source>Kit batch:</source>
        <translation>키트 배치:</translation>
    </message>
    <message>
        <source>Operator:</source>
        <translation>검사자:</translation>
    </message>
    <message>
        <source>Result:</source>
        <translation>결과:</translation>
    </message>
    <message>
        <source>&amp;Open Test</source>
        <translation>검사 열기(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Export CSV...</source>
        <translation>CSV 내보내기(&amp;E)...</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>새로 고침(&amp;R)</translation>
    </message>
    <message>
        <source>Target mean</source>
        <translation>목표 평균</translation>
    </message>
    <message>
        <source>SD</source>
        <translation>SD</translation>
    </message>
    <message>
        <source>&amp;Set Targets by Hand</source>
        <translation>목표값 직접 지정(&amp;S)</translation>
    </message>
    <message>
        <source>Use the &amp;Baseline</source>
        <translation>기준 실행 사용(&amp;B)</translation>
    </message>
    <message>
        <source>Only the current test</source>
        <translation>현재 검사만</translation>
    </message>
    <message>
        <source>&amp;Verify Chain</source>
        <translation>체인 검증(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>닫기(&amp;C)</translation>
    </message>
    <message>
        <source>The run history cannot be read: %1</source>
        <translation>실행 이력을 읽을 수 없습니다: %1</translation>
    </message>
    <message>
        <source>Valid</source>
        <translation>유효</translation>
    </message>
    <message>
        <source>Invalid: %1</source>
        <translation>무효: %1</translation>
    </message>
    <message>
        <source>%1 (%2 positive)</source>
        <translation>%1 (양성 %2)</translation>
    </message>
    <message>
        <source>This run was calculated from a test that had not been saved; there is no file to open.</source>
        <translation>이 실행은 저장되지 않은 검사로 계산되었으므로 열 파일이 없습니다.</translation>
    </message>
    <message>
        <source>The test file of this run is no longer there:
%1</source>
        <translation>이 실행의 검사 파일이 더 이상 없습니다:
%1</translation>
    </message>
    <message>
        <source>The file has changed since this run was calculated from it:
%1

Open it anyway?</source>
        <translation>이 실행을 계산한 뒤에 파일이 바뀌었습니다:
%1

그래도 여시겠습니까?</translation>
    </message>
    <message>
        <source>by hand</source>
        <translation>직접 지정</translation>
    </message>
    <message>
        <source>first %1 runs</source>
        <translation>처음 %1개 실행</translation>
    </message>
    <message>
        <source>%1 of %2 runs</source>
        <translation>실행 %2개 중 %1개</translation>
    </message>
    <message>
        <source>No run with a kit batch number has been recorded yet.</source>
        <translation>키트 배치 번호가 있는 실행이 아직 기록되지 않았습니다.</translation>
    </message>
    <message>
        <source>%1 runs; targets from the first %2 valid runs of the batch unless set by hand.</source>
        <translation>실행 %1개. 목표값은 직접 지정하지 않으면 배치의 처음 유효한 실행 %2개에서 정합니다.</translation>
    </message>
    <message>
        <source>%1: target %2, SD %3</source>
        <translation>%1: 목표 %2, SD %3</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>실행</translation>
    </message>
    <message>
        <source>%1: give the target mean and an SD above zero as numbers.</source>
        <translation>%1: 목표 평균과 0보다 큰 SD를 숫자로 입력하십시오.</translation>
    </message>
    <message>
        <source>The audit trail is intact: %1 entries.</source>
        <translation>감사 추적이 온전합니다: 항목 %1개.</translation>
    </message>
    <message>
        <source>The audit trail is broken at entry %1: %2</source>
        <translation>감사 추적이 항목 %1에서 끊어졌습니다: %2</translation>
    </message>
    <message>
        <source>Runs from</source>
        <translation>실행 시작일</translation>
    </message>
    <message>
        <source>Runs to</source>
        <translation>실행 종료일</translation>
    </message>
    <message>
        <source>QC targets</source>
        <translation>QC 목표</translation>
    </message>
    <message>
        <source>Westgard notes</source>
        <translation>Westgard 알림</translation>
    </message>
    <message>
        <source>Audit trail</source>
        <translation>감사 추적</translation>
    </message>
    <message>
        <source>Runs waiting on this computer until the store takes them: %1</source>
        <translation>저장소가 받을 때까지 이 컴퓨터에서 대기 중인 실행: %1</translation>
    </message>
    <message>
        <source>The runs waiting on this computer cannot be read: %1</source>
        <translation>이 컴퓨터에서 대기 중인 실행을 읽을 수 없습니다: %1</translation>
    </message>
    <message>
        <source>%1, waiting on this computer: not yet in the store</source>
        <translation>%1, 이 컴퓨터에서 대기 중: 아직 저장소에 없음</translation>
    </message>
    <message>
        <source>The targets are as they were set: nothing changed.</source>
        <translation>목표값이 설정된 그대로입니다. 바뀐 것이 없습니다.</translation>
    </message>
    <message>
        <source>Targets set by hand replace those of the baseline runs of %1 and decide which runs the Westgard rules flag. The audit trail keeps the change with its reason. Why are they changed?</source>
        <translation>직접 지정한 목표값은 %1의 기준 실행에서 얻은 목표값을 대신하며, Westgard 규칙이 어떤 실행을 표시할지 정합니다. 감사 추적은 변경을 이유와 함께 보관합니다. 왜 변경합니까?</translation>
    </message>
    <message>
        <source>The targets of %1 set by hand are removed, and the baseline runs give them again. The audit trail keeps the change with its reason. Why?</source>
        <translation>%1의 직접 지정한 목표값을 지우고 기준 실행에서 다시 얻습니다. 감사 추적은 변경을 이유와 함께 보관합니다. 이유는 무엇입니까?</translation>
    </message>
    <message>
        <source>%1 (version %2)</source>
        <translation>%1 (버전 %2)</translation>
    </message>
    <message>
        <source>Earlier versions of this run:</source>
        <translation>이 실행의 이전 버전:</translation>
    </message>
    <message>
        <source>Invalid</source>
        <translation>유효하지 않음</translation>
    </message>
</context>
<context>
    <name>TvHistoryLink</name>
    <message>
        <source>Run history offline – kept locally</source>
        <translation>실행 이력 연결 끊김 – 이 컴퓨터에 보관 중</translation>
    </message>
    <message>
        <source>The run history cannot be reached:
%1

Tavrin keeps working. Runs and audit entries are kept on this computer and sent when the history is back.</source>
        <translation>실행 이력에 연결할 수 없습니다:
%1

Tavrin은 계속 작동합니다. 실행과 감사 항목은 이 컴퓨터에 보관되었다가 이력에 다시 연결되면 전송됩니다.</translation>
    </message>
    <message>
        <source>The run history is back; %1 kept entries were sent.</source>
        <translation>실행 이력에 다시 연결되었습니다. 보관된 항목 %1개를 전송했습니다.</translation>
    </message>
    <message>
        <source>QC trend: checking…</source>
        <translation>QC 추세: 확인 중…</translation>
    </message>
    <message>
        <source>… and %1 more; see Run History, QC Trends.</source>
        <translation>… 외 %1개 더 있음. 실행 이력의 QC 추세를 보십시오.</translation>
    </message>
    <message>
        <source>Run history offline – NOT kept</source>
        <translation>실행 기록 연결 끊김 – 보관되지 않음</translation>
    </message>
    <message>
        <source>The run history cannot be reached, and this computer cannot keep its entries either:
%1

Runs and audit entries are held only until Tavrin is closed. Keep Tavrin open, and free space in your data folder or bring the history store back.</source>
        <translation>실행 기록 저장소에 연결할 수 없고, 이 컴퓨터에도 항목을 보관할 수 없습니다:
%1

실행과 감사 항목은 Tavrin을 닫을 때까지만 유지됩니다. Tavrin을 열어 둔 채로 데이터 폴더의 공간을 확보하거나 기록 저장소를 복구하십시오.</translation>
    </message>
    <message>
        <source>The release is in the audit trail, but its anchor could not be written to the anchor folder:
%1

Tell the person who looks after the audit trail.</source>
        <translation>발행은 감사 추적에 기록되었지만, 앵커를 앵커 폴더에 쓸 수 없었습니다:
%1

감사 추적 담당자에게 알리십시오.</translation>
    </message>
</context>
<context>
    <name>TvHistoryOptions</name>
    <message>
        <source>On this computer</source>
        <translation>이 컴퓨터에</translation>
    </message>
    <message>
        <source>In the lab&apos;s shared PostgreSQL database</source>
        <translation>검사실이 공유하는 PostgreSQL 데이터베이스에</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>호스트:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>포트:</translation>
    </message>
    <message>
        <source>Database:</source>
        <translation>데이터베이스:</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>사용자:</translation>
    </message>
    <message>
        <source>Connection settings:</source>
        <translation>연결 설정:</translation>
    </message>
    <message>
        <source>QC targets from the first valid runs of a batch:</source>
        <translation>배치의 처음 유효한 실행에서 정하는 QC 목표값:</translation>
    </message>
    <message>
        <source>Tavrin stores no password: PostgreSQL takes it from the user&apos;s .pgpass file or a service file. TLS settings (sslmode, sslrootcert, ...) are passed on as entered.</source>
        <translation>Tavrin은 암호를 저장하지 않습니다. PostgreSQL이 사용자의 .pgpass 파일이나 서비스 파일에서 암호를 읽습니다. TLS 설정(sslmode, sslrootcert, ...)은 입력한 그대로 전달됩니다.</translation>
    </message>
    <message>
        <source>&amp;Test Connection</source>
        <translation>연결 시험(&amp;T)</translation>
    </message>
    <message>
        <source>Connected; the history&apos;s schema is version %1.</source>
        <translation>연결되었습니다. 이력 스키마 버전은 %1입니다.</translation>
    </message>
    <message>
        <source>Where the run history is kept</source>
        <translation>실행 이력을 보관할 곳</translation>
    </message>
    <message>
        <source>Anchor each release in the folder:</source>
        <translation>각 발행의 앵커를 저장할 폴더:</translation>
    </message>
    <message>
        <source>none (a folder the history&apos;s users cannot change, e.g. on a server)</source>
        <translation>없음 (기록 사용자가 변경할 수 없는 폴더, 예: 서버)</translation>
    </message>
    <message>
        <source>&amp;Browse…</source>
        <translation>찾아보기(&amp;B)…</translation>
    </message>
    <message>
        <source>The anchor folder %1 does not exist or cannot be written.</source>
        <translation>앵커 폴더 %1이(가) 없거나 쓸 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>TvI18n</name>
    <message>
        <source>Language:</source>
        <translation>언어:</translation>
    </message>
    <message>
        <source>Date format:</source>
        <translation>날짜 형식:</translation>
    </message>
</context>
<context>
    <name>TvLisOptions</name>
    <message>
        <source>Test (universal service ID)</source>
        <translation>검사 (universal service ID)</translation>
    </message>
    <message>
        <source>Interpretation</source>
        <translation>판정</translation>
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
        <translation>결과 POSITIVE</translation>
    </message>
    <message>
        <source>Result NEGATIVE</source>
        <translation>결과 NEGATIVE</translation>
    </message>
    <message>
        <source>Result INDETERMINATE</source>
        <translation>결과 INDETERMINATE</translation>
    </message>
    <message>
        <source>Sending application:</source>
        <translation>송신 애플리케이션:</translation>
    </message>
    <message>
        <source>Sending facility:</source>
        <translation>송신 기관:</translation>
    </message>
    <message>
        <source>Receiving application:</source>
        <translation>수신 애플리케이션:</translation>
    </message>
    <message>
        <source>Receiving facility:</source>
        <translation>수신 기관:</translation>
    </message>
    <message>
        <source>Where the results go</source>
        <translation>결과를 보낼 곳</translation>
    </message>
    <message>
        <source>Into a folder the laboratory system watches (one .hl7 file per result)</source>
        <translation>검사실 시스템이 감시하는 폴더로 (결과마다 .hl7 파일 하나)</translation>
    </message>
    <message>
        <source>To the laboratory system over the network (HL7 over MLLP/TCP)</source>
        <translation>네트워크로 검사실 시스템에 (MLLP/TCP를 통한 HL7)</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>폴더:</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>찾아보기…</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>호스트:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>포트:</translation>
    </message>
    <message>
        <source>Time-out (seconds):</source>
        <translation>대기 시간(초):</translation>
    </message>
    <message>
        <source>Message header</source>
        <translation>메시지 헤더</translation>
    </message>
    <message>
        <source>Codes of the laboratory</source>
        <translation>검사실 코드</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>코드</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>텍스트</translation>
    </message>
    <message>
        <source>Coding system</source>
        <translation>코드 체계</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist.</source>
        <translation>폴더 "%1"이(가) 없습니다.</translation>
    </message>
    <message>
        <source>The sending application names Tavrin to the laboratory system; it cannot be empty.</source>
        <translation>송신 애플리케이션은 검사실 시스템에 Tavrin을 알리는 이름이므로 비워 둘 수 없습니다.</translation>
    </message>
    <message>
        <source>The code and the coding system of &quot;%1&quot; cannot be empty.</source>
        <translation>"%1"의 코드와 코드 체계는 비워 둘 수 없습니다.</translation>
    </message>
    <message>
        <source>TB1-Nil (four tubes)</source>
        <translation>TB1-Nil (4튜브)</translation>
    </message>
    <message>
        <source>TB2-Nil (four tubes)</source>
        <translation>TB2-Nil (4튜브)</translation>
    </message>
</context>
<context>
    <name>TvLisReport</name>
    <message>
        <source>Sent</source>
        <translation>전송됨</translation>
    </message>
    <message>
        <source>Refused</source>
        <translation>거부됨</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>전송 안 됨</translation>
    </message>
    <message>
        <source>Sent to LIS</source>
        <translation>LIS 전송 결과</translation>
    </message>
    <message>
        <source>Results of test %1 to %2</source>
        <translation>검사 %1의 결과, 보낸 곳: %2</translation>
    </message>
    <message>
        <source>Sent: %1    Refused: %2    Not sent: %3</source>
        <translation>전송됨: %1    거부됨: %2    전송 안 됨: %3</translation>
    </message>
    <message>
        <source>Nothing was sent:</source>
        <translation>전송하지 않았습니다:</translation>
    </message>
    <message>
        <source>Subject ID</source>
        <translation>피검자 ID</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>처리 결과</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>자세한 내용</translation>
    </message>
    <message>
        <source>accepted (%1)</source>
        <translation>수신 확인 (%1)</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>닫기(&amp;C)</translation>
    </message>
    <message>
        <source>Sending the results of test %1 to %2 …</source>
        <translation>검사 %1의 결과를 %2(으)로 전송하는 중…</translation>
    </message>
    <message>
        <source>Received</source>
        <translation>수신됨</translation>
    </message>
    <message>
        <source>Delivery unknown</source>
        <translation>전달 여부 불명</translation>
    </message>
    <message>
        <source>Received: %1</source>
        <translation>수신됨: %1</translation>
    </message>
    <message>
        <source>Delivery unknown: %1</source>
        <translation>전달 여부 불명: %1</translation>
    </message>
    <message>
        <source>taken for processing (CA); the laboratory system checks it later</source>
        <translation>처리를 위해 접수됨(CA); 검사실 시스템이 나중에 확인합니다</translation>
    </message>
    <message>
        <source>sent, but no answer came: the laboratory system may have it. Send again the results that did not arrive: the same message goes, so it cannot be taken twice.</source>
        <translation>전송했지만 응답이 없습니다: 검사실 시스템이 받았을 수도 있습니다. 도착하지 않은 결과를 다시 보내십시오: 같은 메시지가 가므로 두 번 접수되지 않습니다.</translation>
    </message>
</context>
<context>
    <name>TvMain</name>
    <message>
        <source>&amp;Open</source>
        <translation>열기(&amp;O)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>열기</translation>
    </message>
    <message>
        <source>Open an existing Test.</source>
        <translation>저장된 검사를 엽니다.</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>저장(&amp;S)</translation>
    </message>
    <message>
        <source>Save the current test.</source>
        <translation>현재 검사를 저장합니다.</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>다른 이름으로 저장(&amp;A)</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>다른 이름으로 저장</translation>
    </message>
    <message>
        <source>Saves test under another name.</source>
        <translation>검사를 다른 이름으로 저장합니다.</translation>
    </message>
    <message>
        <source>Clear all cells</source>
        <translation>모든 셀 지우기</translation>
    </message>
    <message>
        <source>The contents of all cells are cleared.</source>
        <translation>모든 셀의 내용을 지웁니다.</translation>
    </message>
    <message>
        <source>O&amp;ption</source>
        <translation>옵션(&amp;P)</translation>
    </message>
    <message>
        <source>Change options</source>
        <translation>옵션을 변경합니다</translation>
    </message>
    <message>
        <source>Abou&amp;t</source>
        <translation>정보(&amp;T)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>끝내기(&amp;X)</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>검사</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>데이터</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>붙여넣기</translation>
    </message>
    <message>
        <source>Insert clipboard contents</source>
        <translation>클립보드 내용을 붙여넣습니다</translation>
    </message>
    <message>
        <source>Shows the properties of the current test.</source>
        <translation>현재 검사의 속성을 표시합니다.</translation>
    </message>
    <message>
        <source>&amp;New Test</source>
        <translation>새 검사(&amp;N)</translation>
    </message>
    <message>
        <source>Create new test</source>
        <translation>새 검사를 만듭니다</translation>
    </message>
    <message>
        <source>Enter the test manually</source>
        <translation>검사 값을 직접 입력합니다</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>형식</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>기본</translation>
    </message>
    <message>
        <source>Default Format</source>
        <translation>기본 형식</translation>
    </message>
    <message>
        <source>Converts a cells to a table with its format.</source>
        <translation>셀을 기본 배치 형식으로 변환합니다.</translation>
    </message>
    <message>
        <source>Converts a cells to a table with its own format.</source>
        <translation>셀을 사용자 배치 형식으로 변환합니다.</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>불러오기</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>분석</translation>
    </message>
    <message>
        <source>To CSV File</source>
        <translation>CSV 파일로</translation>
    </message>
    <message>
        <source>Test Date</source>
        <translation>검사 일자</translation>
    </message>
    <message>
        <source>Test number</source>
        <translation>검사 번호</translation>
    </message>
    <message>
        <source>Kit-Batch number</source>
        <translation>키트 배치 번호</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>검사자</translation>
    </message>
    <message>
        <source>File</source>
        <translation>파일</translation>
    </message>
    <message>
        <source>Analyze Result</source>
        <translation>분석 결과</translation>
    </message>
    <message>
        <source>No properties have been defined.</source>
        <translation>검사 속성이 지정되지 않았습니다.</translation>
    </message>
    <message>
        <source>Click here to edit.</source>
        <translation>여기를 눌러 입력하십시오.</translation>
    </message>
    <message>
        <source>ver</source>
        <translation>버전</translation>
    </message>
    <message>
        <source>The copy of Tavrin that was running had an unsaved test. It was saved to
%1

Open it now?</source>
        <translation>실행 중이던 Tavrin에 저장되지 않은 검사가 있었습니다. 다음 위치에 저장했습니다:
%1

지금 여시겠습니까?</translation>
    </message>
    <message>
        <source>The copy of Tavrin that was running had an unsaved test, and it could not be saved:
%1</source>
        <translation>실행 중이던 Tavrin에 저장되지 않은 검사가 있었으나 저장하지 못했습니다:
%1</translation>
    </message>
    <message>
        <source>&amp;Clear All</source>
        <translation>모두 지우기(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Corvane</source>
        <translation>Corvane(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>붙여넣기(&amp;P)</translation>
    </message>
    <message>
        <source>Propert&amp;y</source>
        <translation>속성(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;Write-in test</source>
        <translation>직접 입력(&amp;W)</translation>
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
        <translation>수동(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Load</source>
        <translation>불러오기(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;View Names</source>
        <translation>이름 편집(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Calculate</source>
        <translation>계산(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>인쇄(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Result Export</source>
        <translation>결과 내보내기(&amp;R)</translation>
    </message>
    <message>
        <source>To &amp;Clipboard</source>
        <translation>클립보드로(&amp;C)</translation>
    </message>
    <message>
        <source>To C&amp;SV File</source>
        <translation>CSV 파일로(&amp;S)</translation>
    </message>
    <message>
        <source>Export &amp;Data</source>
        <translation>데이터 내보내기(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>실행 취소(&amp;U): %1</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>실행 취소(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>다시 실행(&amp;R): %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>다시 실행(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>파일(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>편집(&amp;E)</translation>
    </message>
    <message>
        <source>F&amp;ormat</source>
        <translation>형식(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Analyze</source>
        <translation>분석(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Report</source>
        <translation>보고서(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>도움말(&amp;H)</translation>
    </message>
    <message>
        <source>Rename subjects</source>
        <translation>피검자 이름 변경</translation>
    </message>
    <message>
        <source>The copy of Tavrin that was running had an unsaved test. It was saved to
%1</source>
        <translation>실행 중이던 Tavrin에 저장되지 않은 검사가 있었습니다. 다음 위치에 저장했습니다:
%1</translation>
    </message>
    <message>
        <source>&amp;Import plate reader file…</source>
        <translation>플레이트 리더 파일 가져오기(&amp;I)…</translation>
    </message>
    <message>
        <source>Import plate reader file</source>
        <translation>플레이트 리더 파일 가져오기</translation>
    </message>
    <message>
        <source>Takes the plate from a plate reader&apos;s export (text or .xlsx). You can also drop the file on the window.</source>
        <translation>플레이트 리더가 내보낸 파일(텍스트 또는 .xlsx)에서 플레이트를 가져옵니다. 파일을 창에 끌어다 놓아도 됩니다.</translation>
    </message>
    <message>
        <source>Send to &amp;LIS</source>
        <translation>LIS로 전송(&amp;L)</translation>
    </message>
    <message>
        <source>Send to LIS</source>
        <translation>LIS로 전송</translation>
    </message>
    <message>
        <source>Sends the results to the laboratory information system.</source>
        <translation>결과를 검사실 정보 시스템(LIS)으로 전송합니다.</translation>
    </message>
    <message>
        <source>Plate reader export (*.csv, *.txt, *.xlsx)</source>
        <translation>플레이트 리더 내보내기 파일 (*.csv, *.txt, *.xlsx)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>모든 파일 (*)</translation>
    </message>
    <message>
        <source>Drop one file at a time: a plate reader&apos;s export, or a saved test.</source>
        <translation>파일은 한 번에 하나씩 끌어다 놓으십시오: 플레이트 리더 내보내기 파일 또는 저장된 검사.</translation>
    </message>
    <message>
        <source>This test does not meet its QC criteria. Its results are not sent to the laboratory system.</source>
        <translation>이 검사는 QC 기준을 충족하지 않습니다. 결과를 검사실 시스템으로 전송하지 않습니다.</translation>
    </message>
    <message>
        <source>The test has no test number. Enter it in the test&apos;s properties, then send the results.</source>
        <translation>검사 번호가 없습니다. 검사 속성에 검사 번호를 입력한 뒤 결과를 전송하십시오.</translation>
    </message>
    <message>
        <source>The results cannot be sent.</source>
        <translation>결과를 전송할 수 없습니다.</translation>
    </message>
    <message>
        <source>No subject of this test has a result to send.</source>
        <translation>이 검사에는 전송할 결과가 있는 피검자가 없습니다.</translation>
    </message>
    <message>
        <source>No laboratory system is set up yet. Choose where the results go in Option, on the page &quot;Laboratory system&quot;.</source>
        <translation>검사실 시스템이 아직 설정되지 않았습니다. 옵션의 "검사실 시스템" 페이지에서 결과를 보낼 곳을 지정하십시오.</translation>
    </message>
    <message>
        <source>The log of the results sent cannot be read, so a second sending could not be recognised. Nothing was sent.</source>
        <translation>전송 기록을 읽을 수 없어 이미 전송한 결과인지 확인할 수 없습니다. 아무것도 전송하지 않았습니다.</translation>
    </message>
    <message>
        <source>Other results of test %1 were sent before (last on %2). Send these results as well?</source>
        <translation>검사 %1의 다른 결과가 이미 전송되었습니다(마지막 전송: %2). 이 결과도 전송하시겠습니까?</translation>
    </message>
    <message>
        <source>Run &amp;History...</source>
        <translation>실행 이력(&amp;H)...</translation>
    </message>
    <message>
        <source>The runs calculated so far, their QC trends and the audit trail.</source>
        <translation>지금까지 계산한 실행, QC 추세와 감사 추적입니다.</translation>
    </message>
    <message>
        <source>QC &amp;Trends...</source>
        <translation>QC 추세(&amp;T)...</translation>
    </message>
    <message>
        <source>Levey-Jennings charts of the standards per kit batch.</source>
        <translation>키트 배치별 표준물질의 Levey-Jennings 차트입니다.</translation>
    </message>
    <message>
        <source>INVALID RUN – NOT FOR REPORTING</source>
        <translation>무효 검사 – 보고용 아님</translation>
    </message>
    <message>
        <source>The run failed its quality control: %1.</source>
        <translation>이 검사는 품질 관리 기준을 통과하지 못했습니다: %1.</translation>
    </message>
    <message>
        <source>&amp;Import Names List...</source>
        <translation>이름 목록 가져오기(&amp;I)...</translation>
    </message>
    <message>
        <source>Names the subjects from a worklist file (CSV or tab-separated).</source>
        <translation>작업 목록 파일(CSV 또는 탭 구분)에서 피검자 이름을 지정합니다.</translation>
    </message>
    <message>
        <source>Pas&amp;te Names List</source>
        <translation>이름 목록 붙여넣기(&amp;T)</translation>
    </message>
    <message>
        <source>Names the subjects from a worklist copied to the clipboard.</source>
        <translation>클립보드에 복사한 작업 목록에서 피검자 이름을 지정합니다.</translation>
    </message>
    <message>
        <source>&amp;Release Results...</source>
        <translation>결과 릴리스(&amp;R)...</translation>
    </message>
    <message>
        <source>Releases the results: only released results are sent or reported as final.</source>
        <translation>결과를 릴리스합니다: 릴리스된 결과만 전송되거나 최종 결과로 보고됩니다.</translation>
    </message>
    <message>
        <source>Import Names List</source>
        <translation>이름 목록 가져오기</translation>
    </message>
    <message>
        <source>Worklists (*.csv;*.tsv;*.txt)</source>
        <translation>작업 목록 (*.csv;*.tsv;*.txt)</translation>
    </message>
    <message>
        <source>All files (*.*)</source>
        <translation>모든 파일 (*.*)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too large for a worklist.</source>
        <translation>"%1"은(는) 작업 목록으로 쓰기에 너무 큽니다.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read: %2</source>
        <translation>"%1"을(를) 읽을 수 없습니다: %2</translation>
    </message>
    <message>
        <source>The results cannot be released:</source>
        <translation>결과를 릴리스할 수 없습니다:</translation>
    </message>
    <message>
        <source>The QC trend rejects this run:
%1

Its results are released only with a written reason, which the audit trail keeps. Why are they released?</source>
        <translation>QC 추세가 이 검사를 거부합니다:
%1

결과는 사유를 적어야만 릴리스되며, 감사 추적에 기록됩니다. 릴리스하는 이유는 무엇입니까?</translation>
    </message>
    <message>
        <source>The results are not released yet. Release them and send them?</source>
        <translation>결과가 아직 릴리스되지 않았습니다. 릴리스하고 보내시겠습니까?</translation>
    </message>
    <message>
        <source>%1 of %2 results of test %3 did not arrive or got no answer (last sent on %4). Send those again?</source>
        <translation>검사 %3의 결과 %2개 중 %1개가 도착하지 않았거나 응답이 없었습니다 (마지막 전송 %4). 그 결과만 다시 보내시겠습니까?</translation>
    </message>
    <message>
        <source>The results of test %1 were sent before (last on %2). Send the whole test again?</source>
        <translation>검사 %1의 결과는 이미 전송되었습니다 (마지막 %2). 검사 전체를 다시 보내시겠습니까?</translation>
    </message>
    <message>
        <source>&amp;Manual</source>
        <translation>설명서(&amp;M)</translation>
    </message>
    <message>
        <source>Opens the manual at the page of what you are working on.</source>
        <translation>지금 작업 중인 부분의 설명서 페이지를 엽니다.</translation>
    </message>
    <message>
        <source>Release of the results of run %1</source>
        <translation>실행 %1 결과의 릴리스</translation>
    </message>
    <message>
        <source>Release of the amended results of run %1 (correction %2)</source>
        <translation>실행 %1의 수정된 결과 릴리스(정정 %2)</translation>
    </message>
    <message>
        <source>Re&amp;view Release...</source>
        <translation>릴리스 검토(&amp;V)...</translation>
    </message>
    <message>
        <source>A second person reviews the released results and signs the review with their own account.</source>
        <translation>다른 사람이 릴리스된 결과를 검토하고 자신의 계정으로 검토에 서명합니다.</translation>
    </message>
    <message>
        <source>Review of the results of run %1, released by %2</source>
        <translation>실행 %1 결과의 검토(%2이(가) 릴리스함)</translation>
    </message>
    <message>
        <source>Review of the amended results of run %1 (correction %2), released by %3</source>
        <translation>실행 %1의 수정된 결과 검토(정정 %2, %3이(가) 릴리스함)</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>결과</translation>
    </message>
    <message>
        <source>amended, not released</source>
        <translation>수정됨, 릴리스되지 않음</translation>
    </message>
    <message>
        <source>released, reviewed</source>
        <translation>릴리스됨, 검토됨</translation>
    </message>
    <message>
        <source>released</source>
        <translation>릴리스</translation>
    </message>
    <message>
        <source>not released</source>
        <translation>릴리스되지 않음</translation>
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
        <translation>Tavrin 옵션</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>확인(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>취소(&amp;C)</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>언어</translation>
    </message>
    <message>
        <source>Laboratory system</source>
        <translation>검사실 시스템</translation>
    </message>
    <message>
        <source>Run history</source>
        <translation>실행 이력</translation>
    </message>
</context>
<context>
    <name>TvPlateImport</name>
    <message>
        <source>Import plate reader file</source>
        <translation>플레이트 리더 파일 가져오기</translation>
    </message>
    <message>
        <source>Paste plate</source>
        <translation>플레이트 붙여넣기</translation>
    </message>
    <message>
        <source>the clipboard</source>
        <translation>클립보드</translation>
    </message>
    <message>
        <source>%1 plate blocks were found in %2. Choose the one to take; the suggested one is chosen.</source>
        <translation>%2에서 플레이트 블록 %1개를 찾았습니다. 가져올 블록을 선택하십시오. 추천 블록이 선택되어 있습니다.</translation>
    </message>
    <message>
        <source>This plate was found in %1.</source>
        <translation>%1에서 이 플레이트를 찾았습니다.</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>블록</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>크기</translation>
    </message>
    <message>
        <source>Found at</source>
        <translation>위치</translation>
    </message>
    <message>
        <source>Lines 1–8</source>
        <translation>1–8행</translation>
    </message>
    <message>
        <source>(suggested)</source>
        <translation>(추천)</translation>
    </message>
    <message>
        <source>blocks %1 and %2</source>
        <translation>블록 %1, %2</translation>
    </message>
    <message>
        <source>sheet %1, row %2</source>
        <translation>시트 %1, %2행</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>%1행</translation>
    </message>
    <message>
        <source>The wells as they will be taken:</source>
        <translation>가져올 웰 값:</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>가져오기(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>붙여넣기(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>취소(&amp;C)</translation>
    </message>
    <message>
        <source>Read on %1</source>
        <translation>측정일 %1</translation>
    </message>
    <message>
        <source>Not taken from the file:</source>
        <translation>파일에서 가져오지 않은 내용:</translation>
    </message>
    <message>
        <source>Taken: %1</source>
        <translation>가져올 내용: %1</translation>
    </message>
    <message>
        <source>%1 plate blocks were found in %2. None is suggested: choose the one to take.</source>
        <translation>%2에서 플레이트 블록 %1개를 찾았습니다. 추천 블록이 없으니 가져올 블록을 직접 선택하십시오.</translation>
    </message>
    <message>
        <source>This plate was found in %1. It is not suggested: choose it to take it.</source>
        <translation>%1에서 이 플레이트를 찾았지만 추천하지 않습니다. 가져오려면 직접 선택하십시오.</translation>
    </message>
    <message>
        <source>… and %1 more</source>
        <translation>… 외 %1개</translation>
    </message>
    <message>
        <source>Reader&apos;s header: %1</source>
        <translation>리더 파일 헤더: %1</translation>
    </message>
</context>
<context>
    <name>TvRawdata</name>
    <message>
        <source>Invalid format on clipboard. Failed to paste into grid.</source>
        <translation>클립보드의 형식이 올바르지 않아 붙여넣지 못했습니다.</translation>
    </message>
    <message>
        <source>The clipboard source does not match the expected column or row.</source>
        <translation>클립보드 내용이 예상한 행 또는 열과 맞지 않습니다.</translation>
    </message>
    <message>
        <source>The clipboard source has different columns count. Failed to paste into grid.</source>
        <translation>클립보드 내용의 열 개수가 행마다 다릅니다. 붙여넣지 못했습니다.</translation>
    </message>
    <message>
        <source>The clipboard source contains more items than the column or row. Do you wish to proceed?</source>
        <translation>클립보드 내용이 플레이트의 행 또는 열보다 많습니다. 계속하시겠습니까?</translation>
    </message>
    <message>
        <source>Plate</source>
        <translation>플레이트</translation>
    </message>
    <message>
        <source>The 96 wells, rows A to H and columns 1 to 12. Each well says its subject, tube and value; the arrow keys move, typing a number enters the well&apos;s value.</source>
        <translation>96개 웰, 행 A부터 H, 열 1부터 12. 각 웰은 피검자, 튜브와 값을 알려 줍니다. 화살표 키로 이동하고, 숫자를 입력하면 웰의 값이 됩니다.</translation>
    </message>
</context>
<context>
    <name>TvRawdataFmt</name>
    <message>
        <source>Manual Data Format</source>
        <translation>수동 데이터 배치</translation>
    </message>
    <message>
        <source>Item Type</source>
        <translation>항목 종류</translation>
    </message>
    <message>
        <source>Standards</source>
        <translation>표준</translation>
    </message>
    <message>
        <source>Subject Samples</source>
        <translation>피검자 검체</translation>
    </message>
    <message>
        <source>Samples Type</source>
        <translation>검체 종류</translation>
    </message>
    <message>
        <source>In-Tube(Nil, Antigen)</source>
        <translation>In-Tube(Nil, 항원)</translation>
    </message>
    <message>
        <source>In-Tube(Nil, Antigen, Mitogen)</source>
        <translation>In-Tube(Nil, 항원, Mitogen)</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>세로</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>가로</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>임의</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>다음 항목</translation>
    </message>
    <message>
        <source>Samples</source>
        <translation>검체</translation>
    </message>
    <message>
        <source>Clear All %1</source>
        <translation>%1 모두 지우기</translation>
    </message>
    <message>
        <source> Orientation</source>
        <translation> 배치 방향</translation>
    </message>
    <message>
        <source>In-Tube(Nil, TB1, TB2, Mitogen)</source>
        <translation>In-Tube(Nil, TB1, TB2, Mitogen)</translation>
    </message>
    <message>
        <source>The grid marks TB1 as A and TB2 as B.</source>
        <translation>표에서 TB1은 A, TB2는 B로 표시됩니다.</translation>
    </message>
</context>
<context>
    <name>TvReason</name>
    <message>
        <source>&amp;Details:</source>
        <translation>세부 내용(&amp;D):</translation>
    </message>
    <message>
        <source>Details of the reason</source>
        <translation>이유의 세부 내용</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>이유</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>&amp;Reason:</source>
        <translation>이유(&amp;R):</translation>
    </message>
    <message>
        <source>Choose a reason</source>
        <translation>이유를 고르십시오</translation>
    </message>
    <message>
        <source>Required: say what happened</source>
        <translation>필수: 무슨 일이 있었는지 쓰십시오</translation>
    </message>
    <message>
        <source>Optional</source>
        <translation>선택 사항</translation>
    </message>
</context>
<context>
    <name>TvReport</name>
    <message>
        <source>The report was saved as:</source>
        <translation>보고서를 다음 파일로 저장했습니다:</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>인쇄 미리 보기</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>인쇄</translation>
    </message>
    <message>
        <source>Copies:</source>
        <translation>매수:</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>프린터</translation>
    </message>
    <message>
        <source>Printer Properties</source>
        <translation>프린터 속성</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Print Standard Curve and Plate Formatting</source>
        <translation>표준 곡선과 플레이트 배치 인쇄</translation>
    </message>
    <message>
        <source>All Subjects (Group Report)</source>
        <translation>전체 피검자 (그룹 보고서)</translation>
    </message>
    <message>
        <source>All Subjects (Individual Report)</source>
        <translation>전체 피검자 (개별 보고서)</translation>
    </message>
    <message>
        <source>Single Subject Report</source>
        <translation>단일 피검자 보고서</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>피검자:</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>닫기(&amp;C)</translation>
    </message>
    <message>
        <source>No printer is installed.</source>
        <translation>설치된 프린터가 없습니다.</translation>
    </message>
    <message>
        <source>&amp;Print…</source>
        <translation>인쇄(&amp;P)…</translation>
    </message>
    <message>
        <source>&amp;Save as PDF</source>
        <translation>PDF로 저장(&amp;S)</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>페이지</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>보고서</translation>
    </message>
</context>
<context>
    <name>TvSign</name>
    <message>
        <source>Sign</source>
        <translation>서명</translation>
    </message>
    <message>
        <source>Meaning of this signature: %1. Your account name and password are your signature; the report and the audit trail show your name, the date and time and this meaning.</source>
        <translation>이 서명의 의미: %1. 계정 이름과 비밀번호가 서명입니다. 보고서와 감사 추적에 이름, 날짜와 시간, 이 의미가 표시됩니다.</translation>
    </message>
    <message>
        <source>amended</source>
        <translation>수정</translation>
    </message>
    <message>
        <source>released</source>
        <translation>릴리스</translation>
    </message>
    <message>
        <source>&amp;Account:</source>
        <translation>계정(&amp;A):</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>비밀번호(&amp;P):</translation>
    </message>
    <message>
        <source>&amp;Sign</source>
        <translation>서명(&amp;S)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>계정</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>비밀번호</translation>
    </message>
    <message>
        <source>Why the signature was refused</source>
        <translation>서명이 거부된 이유</translation>
    </message>
    <message>
        <source>%1 Try again (attempt %2 of %3).</source>
        <translation>%1 다시 시도하십시오(%3회 중 %2회째).</translation>
    </message>
    <message>
        <source>reviewed</source>
        <translation>검토</translation>
    </message>
    <message>
        <source>%1
Nothing was signed.</source>
        <translation>%1
아무것도 서명되지 않았습니다.</translation>
    </message>
</context>
<context>
    <name>TvTestProperty</name>
    <message>
        <source>Test Property</source>
        <translation>검사 속성</translation>
    </message>
    <message>
        <source>Save to change</source>
        <translation>변경 내용 저장</translation>
    </message>
</context>
<context>
    <name>TvTestPropertyDlg</name>
    <message>
        <source>Test property</source>
        <translation>검사 속성</translation>
    </message>
    <message>
        <source>Type the information of the test which contains Test Date, Test Number, Kit batch Number and an Operator.</source>
        <translation>검사 일자, 검사 번호, 키트 배치 번호와 검사자를 입력하십시오.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>확인(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>취소(&amp;C)</translation>
    </message>
</context>
<context>
    <name>TvViewNames</name>
    <message>
        <source>Edit view names</source>
        <translation>표시 이름 편집</translation>
    </message>
    <message>
        <source>To edit the view names on the each cells, press enter or double click the cell and then edit it.<byte value="xd"/>
Prefix: %1</source>
        <translation>셀의 표시 이름을 바꾸려면 셀을 두 번 누르거나 Enter 키를 누른 뒤 편집하십시오.&#xd;
접두어: %1</translation>
    </message>
    <message>
        <source>To edit the view names on the each cells, press enter or double click the cell and then edit it.</source>
        <translation>셀의 표시 이름을 바꾸려면 셀을 두 번 누르거나 Enter 키를 누른 뒤 편집하십시오.</translation>
    </message>
    <message>
        <source>New prefix</source>
        <translation>새 접두어</translation>
    </message>
    <message>
        <source>This will appear on front of each cells. To apply prefix press enter.</source>
        <translation>각 이름 앞에 붙습니다. 적용하려면 Enter 키를 누르십시오.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>확인(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>취소(&amp;C)</translation>
    </message>
    <message>
        <source>Prefix</source>
        <translation>접두사</translation>
    </message>
    <message>
        <source>View names on the plate</source>
        <translation>플레이트의 표시 이름</translation>
    </message>
</context>
</TS>
