#!/usr/bin/env python3
"""Fills the Linguist sources from the program's own glossary.

Run after `cmake --build build --target tavrix_lupdate`:

    python3 tools/fill_translations.py

English (the source language) takes every source text as its translation;
Korean and German take theirs from the tables below. Texts without an entry
stay unfinished, and the test suite fails until they are translated.
"""
import html
import re
import sys
from pathlib import Path

I18N = Path(__file__).resolve().parent.parent / "src" / "i18n"

# Soft hyphens (\u00ad) mark where a long compound word may break on a
# button of the command bar; they show only where it breaks.

# Texts that read the same in every language: tube names, units.
SAME = {"Nil", "TB Ag", "Tb Ag", "Mitogen", "TB Ag-Nil", "Mitogen-Nil", "(IU/mL)", "Tavrin", "Corvane", "ln OD",
        "%CV", "% CV", "In-Tube (Nil, Antigen, &Mitogen)", "In-Tube (Nil, &Antigen)"}

KO = {
    'Results': '결과',
    'amended, not released': '수정됨, 릴리스되지 않음',
    'released, reviewed': '릴리스됨, 검토됨',
    'not released': '릴리스되지 않음',
    '%1\nNothing was signed.': '%1\n아무것도 서명되지 않았습니다.',
    'The results are not released: only a release is reviewed.': '결과가 릴리스되지 않았습니다. 검토는 릴리스에 대해서만 합니다.',
    'The results were changed after release %1: release them again, then review that release.': '릴리스 %1 이후 결과가 변경되었습니다. 다시 릴리스한 다음 그 릴리스를 검토하십시오.',
    'This release was reviewed already, by %1 (%2).': '이 릴리스는 이미 %1(%2)이(가) 검토했습니다.',
    'The results were released by %1: a second person reviews them, signing with their own account.': '결과는 %1이(가) 릴리스했습니다. 검토는 다른 사람이 자신의 계정으로 서명하여 합니다.',
    '%1; reviewed by %2 (%3) on %4': '%1; %4에 %2(%3) 검토',
    'The release cannot be reviewed:': '릴리스를 검토할 수 없습니다:',
    'Re&view Release...': '릴리스 검토(&V)...',
    'A second person reviews the released results and signs the review with their own account.': '다른 사람이 릴리스된 결과를 검토하고 자신의 계정으로 검토에 서명합니다.',
    'Review of the results of run %1, released by %2': '실행 %1 결과의 검토(%2이(가) 릴리스함)',
    'Review of the amended results of run %1 (correction %2), released by %3': '실행 %1의 수정된 결과 검토(정정 %2, %3이(가) 릴리스함)',
    'reviewed': '검토',
    'Transcription error': '전사 오류',
    'Wrong well assignment': '잘못된 웰 지정',
    'Subject identification corrected': '대상자 식별 정정',
    'Plate read again': '플레이트 재측정',
    'Test details corrected': '검사 정보 정정',
    'Other': '기타',
    'This test was calculated. Why is it changed (%1)? The reason is kept in the audit trail with the change.': '이 검사는 계산되었습니다. 왜 변경합니까(%1)? 이유는 변경과 함께 감사 추적에 기록됩니다.',
    'This test was calculated. Why is the step "%1" undone? The reason is kept in the audit trail with the change.': '이 검사는 계산되었습니다. "%1" 단계를 왜 실행 취소합니까? 이유는 변경과 함께 감사 추적에 기록됩니다.',
    'This test was calculated. Why is the step "%1" done again? The reason is kept in the audit trail with the change.': '이 검사는 계산되었습니다. "%1" 단계를 왜 다시 실행합니까? 이유는 변경과 함께 감사 추적에 기록됩니다.',
    '&Details:': '세부 내용(&D):',
    'Details of the reason': '이유의 세부 내용',
    'Reason': '이유',
    'OK': '확인',
    '&Reason:': '이유(&R):',
    'Choose a reason': '이유를 고르십시오',
    'Required: say what happened': '필수: 무슨 일이 있었는지 쓰십시오',
    'Optional': '선택 사항',
    'The password cannot be checked on this computer (%1). The system\'s administrator sets up signing for the program\'s PAM service "%2".': '이 컴퓨터에서 비밀번호를 확인할 수 없습니다(%1). 시스템 관리자가 프로그램의 PAM 서비스 "%2"에 서명을 설정해야 합니다.',
    'The account name or the password is wrong.': '계정 이름 또는 비밀번호가 틀렸습니다.',
    'This account may not sign on this computer.': '이 계정은 이 컴퓨터에서 서명할 수 없습니다.',
    'The account has expired: it cannot sign.': '계정이 만료되어 서명할 수 없습니다.',
    "The account's password has expired: change it, then sign.": '계정의 비밀번호가 만료되었습니다. 비밀번호를 바꾼 다음 서명하십시오.',
    'Enter the account name.': '계정 이름을 입력하십시오.',
    'Enter the password.': '비밀번호를 입력하십시오.',
    'Signed by %1 (%2) on %3, meaning: released': '%3에 %1(%2) 서명, 의미: 릴리스',
    'Signed by %1 (%2) on %3, meaning: amended (correction %4)': '%3에 %1(%2) 서명, 의미: 수정(정정 %4)',
    'Release of the results of run %1': '실행 %1 결과의 릴리스',
    'Release of the amended results of run %1 (correction %2)': '실행 %1의 수정된 결과 릴리스(정정 %2)',
    'Sign': '서명',
    'Meaning of this signature: %1. Your account name and password are your signature; the report and the audit trail show your name, the date and time and this meaning.': '이 서명의 의미: %1. 계정 이름과 비밀번호가 서명입니다. 보고서와 감사 추적에 이름, 날짜와 시간, 이 의미가 표시됩니다.',
    'amended': '수정',
    'released': '릴리스',
    '&Account:': '계정(&A):',
    '&Password:': '비밀번호(&P):',
    '&Sign': '서명(&S)',
    'Cancel': '취소',
    'Account': '계정',
    'Password': '비밀번호',
    'Why the signature was refused': '서명이 거부된 이유',
    '%1 Try again (attempt %2 of %3).': '%1 다시 시도하십시오(%3회 중 %2회째).',
    "%1 (version %2)": "%1 (버전 %2)",
    "Earlier versions of this run:": "이 실행의 이전 버전:",
    "Invalid": "유효하지 않음",
    "The targets are as they were set: nothing changed.": "목표값이 설정된 그대로입니다. 바뀐 것이 없습니다.",
    "Targets set by hand replace those of the baseline runs of %1 and decide which runs the Westgard rules flag. The audit trail keeps the change with its reason. Why are they changed?":
        "직접 지정한 목표값은 %1의 기준 실행에서 얻은 목표값을 대신하며, Westgard 규칙이 어떤 실행을 표시할지 정합니다. 감사 추적은 변경을 이유와 함께 보관합니다. 왜 변경합니까?",
    "The targets of %1 set by hand are removed, and the baseline runs give them again. The audit trail keeps the change with its reason. Why?":
        "%1의 직접 지정한 목표값을 지우고 기준 실행에서 다시 얻습니다. 감사 추적은 변경을 이유와 함께 보관합니다. 이유는 무엇입니까?",
    "Runs waiting on this computer until the store takes them: %1": "저장소가 받을 때까지 이 컴퓨터에서 대기 중인 실행: %1",
    "The runs waiting on this computer cannot be read: %1": "이 컴퓨터에서 대기 중인 실행을 읽을 수 없습니다: %1",
    "%1, waiting on this computer: not yet in the store": "%1, 이 컴퓨터에서 대기 중: 아직 저장소에 없음",
    "Pages": "페이지",
    "Report": "보고서",
    "Prefix": "접두사",
    "View names on the plate": "플레이트의 표시 이름",
    "Runs from": "실행 시작일",
    "Runs to": "실행 종료일",
    "Runs": "실행",
    "QC targets": "QC 목표",
    "Westgard notes": "Westgard 알림",
    "Audit trail": "감사 추적",
    "Clear": "지우기",
    "First page of results": "결과 첫 페이지",
    "Previous page of results": "결과 이전 페이지",
    "Next page of results": "결과 다음 페이지",
    "Last page of results": "결과 마지막 페이지",
    "Audit trail entry:": "감사 추적 항목:",
    "Anchor each release in the folder:": "각 발행의 앵커를 저장할 폴더:",
    "none (a folder the history's users cannot change, e.g. on a server)": "없음 (기록 사용자가 변경할 수 없는 폴더, 예: 서버)",
    "&Browse…": "찾아보기(&B)…",
    "The anchor folder %1 does not exist or cannot be written.": "앵커 폴더 %1이(가) 없거나 쓸 수 없습니다.",
    "The release is in the audit trail, but its anchor could not be written to the anchor folder:\n%1\n\nTell the person who looks after the audit trail.":
        "발행은 감사 추적에 기록되었지만, 앵커를 앵커 폴더에 쓸 수 없었습니다:\n%1\n\n감사 추적 담당자에게 알리십시오.",
    "Run history offline – NOT kept": "실행 기록 연결 끊김 – 보관되지 않음",
    "The run history cannot be reached, and this computer cannot keep its entries either:\n%1\n\nRuns and audit entries are held only until Tavrin is closed. Keep Tavrin open, and free space in your data folder or bring the history store back.":
        "실행 기록 저장소에 연결할 수 없고, 이 컴퓨터에도 항목을 보관할 수 없습니다:\n%1\n\n실행과 감사 항목은 Tavrin을 닫을 때까지만 유지됩니다. Tavrin을 열어 둔 채로 데이터 폴더의 공간을 확보하거나 기록 저장소를 복구하십시오.",
    'Not released':
        '릴리스되지 않음',
    'Amended after release %1, not released again: %2':
        '릴리스 %1 이후 수정됨, 아직 다시 릴리스되지 않음: %2',
    'Released by %1 on %2':
        '%2에 %1이(가) 릴리스함',
    'Released (correction %1) by %2 on %3':
        '%3에 %2이(가) 릴리스함 (정정 %1)',
    'Results:':
        '결과:',
    'These results were released. Changing them (%1) makes an amendment: the test has to be calculated and released again, and the laboratory system then receives the new results as a correction. Why are they changed?':
        '이 결과는 이미 릴리스되었습니다. 변경(%1)하면 수정이 됩니다: 검사를 다시 계산하고 릴리스해야 하며, 검사실 시스템은 새 결과를 정정으로 받습니다. 변경하는 이유는 무엇입니까?',
    'Import names':
        '이름 가져오기',
    'The results cannot be released:':
        '결과를 릴리스할 수 없습니다:',
    'Received':
        '수신됨',
    'Delivery unknown':
        '전달 여부 불명',
    'Received: %1':
        '수신됨: %1',
    'Delivery unknown: %1':
        '전달 여부 불명: %1',
    'taken for processing (CA); the laboratory system checks it later':
        '처리를 위해 접수됨(CA); 검사실 시스템이 나중에 확인합니다',
    'sent, but no answer came: the laboratory system may have it. Send again the results that did not arrive: the same message goes, so it cannot be taken twice.':
        '전송했지만 응답이 없습니다: 검사실 시스템이 받았을 수도 있습니다. 도착하지 않은 결과를 다시 보내십시오: 같은 메시지가 가므로 두 번 접수되지 않습니다.',
    '&Import Names List...':
        '이름 목록 가져오기(&I)...',
    'Names the subjects from a worklist file (CSV or tab-separated).':
        '작업 목록 파일(CSV 또는 탭 구분)에서 피검자 이름을 지정합니다.',
    'Pas&te Names List':
        '이름 목록 붙여넣기(&T)',
    'Names the subjects from a worklist copied to the clipboard.':
        '클립보드에 복사한 작업 목록에서 피검자 이름을 지정합니다.',
    '&Release Results...':
        '결과 릴리스(&R)...',
    'Releases the results: only released results are sent or reported as final.':
        '결과를 릴리스합니다: 릴리스된 결과만 전송되거나 최종 결과로 보고됩니다.',
    'Import Names List':
        '이름 목록 가져오기',
    'Worklists (*.csv;*.tsv;*.txt)':
        '작업 목록 (*.csv;*.tsv;*.txt)',
    'All files (*.*)':
        '모든 파일 (*.*)',
    '"%1" is too large for a worklist.':
        '"%1"은(는) 작업 목록으로 쓰기에 너무 큽니다.',
    '"%1" cannot be read: %2':
        '"%1"을(를) 읽을 수 없습니다: %2',
    'The QC trend rejects this run:\n%1\n\nIts results are released only with a written reason, which the audit trail keeps. Why are they released?':
        'QC 추세가 이 검사를 거부합니다:\n%1\n\n결과는 사유를 적어야만 릴리스되며, 감사 추적에 기록됩니다. 릴리스하는 이유는 무엇입니까?',
    'The results are not released yet. Release them and send them?':
        '결과가 아직 릴리스되지 않았습니다. 릴리스하고 보내시겠습니까?',
    '%1 of %2 results of test %3 did not arrive or got no answer (last sent on %4). Send those again?':
        '검사 %3의 결과 %2개 중 %1개가 도착하지 않았거나 응답이 없었습니다 (마지막 전송 %4). 그 결과만 다시 보내시겠습니까?',
    'The results of test %1 were sent before (last on %2). Send the whole test again?':
        '검사 %1의 결과는 이미 전송되었습니다 (마지막 %2). 검사 전체를 다시 보내시겠습니까?',
    '"%1" is not a reading. Type a number with "%2" as the decimal separator and no thousands separator or exponent, or "over".':
        '"%1"은(는) 측정값이 아닙니다. 소수점 "%2"를 쓰고 천 단위 구분 기호나 지수 없이 숫자를 입력하거나 "over"를 입력하십시오.',
    "S1 mean OD below 0.600": "S1 평균 OD 0.600 미만", "S1 CV above 15 %": "S1 CV 15 % 초과",
    "S2 CV above 15 %": "S2 CV 15 % 초과", "S3 replicates 0.040 OD or more apart": "S3 반복 측정값 차이 0.040 OD 이상",
    "S4 replicates too far apart": "S4 반복 측정값 차이 과다", "S4 mean OD above 0.150": "S4 평균 OD 0.150 초과",
    "correlation coefficient 0.98 or below": "상관 계수 0.98 이하",
    "The run failed its quality control: %1.": "이 검사는 품질 관리 기준을 통과하지 못했습니다: %1.",
    "Year": "년", "Month": "월", "Day": "일",
    "Test Date:": "검사 일자:", "&Test Number:": "검사 번호(&T):", "&Kit Batch Number:": "키트 배치 번호(&K):",
    "O&perator:": "검사자(&P):", "select a date": "날짜 선택",
    "Release: ": "릴리스: ", "Build: ": "빌드: ", "About Tavrin": "Tavrin 정보", "&OK": "확인(&O)",
    "&Cancel": "취소(&C)", "&Close": "닫기(&C)",
    "Tavrin\n\nVersion %1\nA report tool for interferon-gamma release assays.":
        "Tavrin\n\n버전 %1\n인터페론 감마 분비 검사 보고 도구입니다.",
    "Subject ID": "피검자 ID", "Result": "결과",
    "Intercept:": "절편:", "Slope:": "기울기:", "Correlation Coefficient:": "상관 계수:", "Conc": "농도",
    "Mean": "평균", "QC Result": "QC 결과", "Calculated Plots:": "계산된 그래프:",
    "ln concentration (IU/mL)": "ln 농도 (IU/mL)",
    "Language:": "언어:", "Date format:": "날짜 형식:",
    "&Open": "열기(&O)", "Open": "열기", "Open an existing Test.": "저장된 검사를 엽니다.", "&Save": "저장(&S)",
    "Save the current test.": "현재 검사를 저장합니다.", "Save &As": "다른 이름으로 저장(&A)",
    "Save As": "다른 이름으로 저장", "Saves test under another name.": "검사를 다른 이름으로 저장합니다.",
    "Clear All": "모두 지우기", "Clear all cells": "모든 셀 지우기",
    "The contents of all cells are cleared.": "모든 셀의 내용을 지웁니다.", "O&ption": "옵션(&P)",
    "Change options": "옵션을 변경합니다", "Abou&t": "정보(&T)", "E&xit": "끝내기(&X)", "Test": "검사",
    "Data": "데이터", "Paste": "붙여넣기", "Insert clipboard contents": "클립보드 내용을 붙여넣습니다",
    "Property": "속성", "Shows the properties of the current test.": "현재 검사의 속성을 표시합니다.",
    "&New Test": "새 검사(&N)", "Create new test": "새 검사를 만듭니다", "Write-in test": "직접 입력",
    "Enter the test manually": "검사 값을 직접 입력합니다", "Format": "형식", "Default": "기본",
    "Default Format": "기본 형식", "Converts a cells to a table with its format.": "셀을 기본 배치 형식으로 변환합니다.",
    "Manual": "수동", "Converts a cells to a table with its own format.": "셀을 사용자 배치 형식으로 변환합니다.",
    "Load": "불러오기", "Save": "저장", "View Names": "이름 편집", "Analyze": "분석", "Calculate": "계산",
    "Print": "인쇄", "Result Export": "결과 내보내기", "To Clipboard": "클립보드로", "To CSV File": "CSV 파일로",
    "Export Data": "데이터 내보내기", "Test Date": "검사 일자", "Test number": "검사 번호",
    "Kit-Batch number": "키트 배치 번호", "Operator": "검사자", "File": "파일", "Analyze Result": "분석 결과",
    "No properties have been defined.": "검사 속성이 지정되지 않았습니다.", "Click here to edit.": "여기를 눌러 입력하십시오.",
    "ver": "버전", "All contents will be deleted. Are you sure?": "모든 내용이 삭제됩니다. 계속하시겠습니까?",
    "Tavrin Option": "Tavrin 옵션",
    "Invalid format on clipboard. Failed to paste into grid.": "클립보드의 형식이 올바르지 않아 붙여넣지 못했습니다.",
    "The clipboard source does not match the expected column or row.": "클립보드 내용이 예상한 행 또는 열과 맞지 않습니다.",
    "The clipboard source has different columns count. Failed to paste into grid.":
        "클립보드 내용의 열 개수가 행마다 다릅니다. 붙여넣지 못했습니다.",
    "The clipboard source contains more items than the column or row. Do you wish to proceed?":
        "클립보드 내용이 플레이트의 행 또는 열보다 많습니다. 계속하시겠습니까?",
    "Manual Data Format": "수동 데이터 배치", "Item Type": "항목 종류", "Standards": "표준", "Subject Samples": "피검자 검체",
    "Samples Type": "검체 종류", "Vertical": "세로", "Horizontal": "가로", "Random": "임의", "Current": "다음 항목",
    "Samples": "검체", "Clear All %1": "%1 모두 지우기", " Orientation": " 배치 방향",
    "The report was saved as:": "보고서를 다음 파일로 저장했습니다:", "Print Preview": "인쇄 미리 보기",
    "Save as PDF": "PDF로 저장", "&Save as PDF": "PDF로 저장(&S)", "&Print…": "인쇄(&P)…", "Copies:": "매수:", "Printer": "프린터", "Printer Properties": "프린터 속성",
    "Settings": "설정", "Print Standard Curve and Plate Formatting": "표준 곡선과 플레이트 배치 인쇄",
    "All Subjects (Group Report)": "전체 피검자 (그룹 보고서)",
    "All Subjects (Individual Report)": "전체 피검자 (개별 보고서)", "Single Subject Report": "단일 피검자 보고서",
    "Subject:": "피검자:", "No printer is installed.": "설치된 프린터가 없습니다.",
    "Test Property": "검사 속성", "Save to change": "변경 내용 저장", "Test property": "검사 속성",
    "Type the information of the test which contains Test Date, Test Number, Kit batch Number and an Operator.":
        "검사 일자, 검사 번호, 키트 배치 번호와 검사자를 입력하십시오.",
    "Edit view names": "표시 이름 편집",
    "To edit the view names on the each cells, press enter or double click the cell and then edit it.\r\nPrefix: %1":
        "셀의 표시 이름을 바꾸려면 셀을 두 번 누르거나 Enter 키를 누른 뒤 편집하십시오.\r\n접두어: %1",
    "To edit the view names on the each cells, press enter or double click the cell and then edit it.":
        "셀의 표시 이름을 바꾸려면 셀을 두 번 누르거나 Enter 키를 누른 뒤 편집하십시오.",
    "New prefix": "새 접두어",
    "This will appear on front of each cells. To apply prefix press enter.":
        "각 이름 앞에 붙습니다. 적용하려면 Enter 키를 누르십시오.",
    "Tavrin Result": "Tavrin 결과", "Run Date:": "검사 일자:", "Operator:": "검사자:", "Run Number:": "검사 번호:",
    "Kit Batch Number:": "키트 배치 번호:", "Results (IU/mL)": "결과 (IU/mL)", "Signature": "서명", "Date": "날짜",
    "Intercept: ": "절편: ", "Slope: ": "기울기: ", "Correlation Coefficient: ": "상관 계수: ",
    "Raw Data(OD)": "원시 데이터(OD)",
    "<I>M.tuberculosis</i> infection NOT likely": "<i>M.tuberculosis</i> 감염 가능성 낮음",
    "<i>M.tuberculosis</i> infection likely": "<i>M.tuberculosis</i> 감염 가능성 높음",
    "Results are indeterminate for": "TB 항원 반응성에 대한", "TB Antigen responsiveness": "결과 판정 불가",
    "≥ 0.35 and < 25% of Nil value": "≥ 0.35 이고 Nil 값의 25% 미만",
    "≥ 0.35 and ≥ 25% of Nil value": "≥ 0.35 이고 Nil 값의 25% 이상",
    "TB Antigen minus Nil": "TB 항원 - Nil", "Mitogen minus Nil": "Mitogen - Nil",
    "Report/Interpretation": "보고/해석", "Negative": "음성", "Positive": "양성", "Any": "무관", "Indeterminate": "판정 불가",
    "Tavrin results are interpreted as follows:": "Tavrin 결과는 다음과 같이 해석합니다:",
    "Diagnosing or excluding tuberculosis disease and judging the probability of latent infection require epidemiological, historical, medical and diagnostic findings to be considered together with Tavrin results.":
        "결핵의 진단이나 배제, 잠복 결핵 감염 가능성의 판단에는 Tavrin 결과와 함께 역학적, 병력, 의학적 및 진단 소견을 종합하여 고려해야 합니다.",
    "<b>Nil control must be ≤ 8.0 IU/mL for a subject to have a valid Tavrin result.</b><br><br>The Nil tube shows the subject's background level of interferon-gamma, which is subtracted from the TB Antigen result. In clinical studies fewer than 0.25 % of subjects had a Nil level above 8.0 IU/mL.<br><br>The cut-off of the test is 0.35 IU/mL above the Nil level, with TB Antigen minus Nil at least 25 % of the Nil value; subjects at or above it are likely to be infected with <i>M. tuberculosis</i>.<br><br>The size of the level does not tell how far an infection has progressed, and a positive result alone does not mean active tuberculosis disease; other diagnostic procedures are needed for that.<br><br>When a weakened immune response is suspected, the test can be repeated with a Mitogen control tube added.<br><br>For details see \"Interpretation of Result\" in the package insert of the product.":
        "<b>피검자의 Tavrin 결과가 유효하려면 Nil 대조값이 8.0 IU/mL 이하여야 합니다.</b><br><br>Nil 튜브는 피검자의 인터페론 감마 기저 수준을 나타내며, 이 값을 TB 항원 결과에서 뺍니다. 임상 연구에서 Nil 값이 8.0 IU/mL를 넘은 피검자는 0.25 % 미만이었습니다.<br><br>검사의 판정 기준은 Nil 값보다 0.35 IU/mL 높고 TB 항원 - Nil 값이 Nil 값의 25 % 이상인 경우이며, 이 기준 이상인 피검자는 <i>M. tuberculosis</i>에 감염되었을 가능성이 높습니다.<br><br>측정값의 크기는 감염의 진행 정도를 나타내지 않으며, 양성 결과만으로 활동성 결핵이라 할 수 없습니다. 이를 위해서는 다른 진단 절차가 필요합니다.<br><br>면역 반응 저하가 의심되면 Mitogen 대조 튜브를 추가하여 검사를 반복할 수 있습니다.<br><br>자세한 내용은 제품 사용설명서의 \"결과 해석\" 항목을 참조하십시오.",
    "<b>Nil control must be ≤ 8.0 IU/mL and Mitogen - Nil must be ≥ 0.5 IU/mL OR TB Antigen - nil must be ≥ 0.35 IU/mL for a subject to have a valid Tavrin result.</b><br><br>The Mitogen control usually gives the largest response of the three tubes; a Mitogen OD above the reader's range does not change the interpretation.<br><br>The Nil tube shows the subject's background level of interferon-gamma, which is subtracted from the TB Antigen and the Mitogen results. In clinical studies fewer than 0.25 % of subjects had a Nil level above 8.0 IU/mL.<br><br>The cut-off of the test is 0.35 IU/mL above the Nil level, with TB Antigen minus Nil at least 25 % of the Nil value; subjects at or above it are likely to be infected with <i>M. tuberculosis</i>.<br><br>The size of the level does not tell how far an infection has progressed, and a positive result alone does not mean active tuberculosis disease; other diagnostic procedures are needed for that.<br><br>For details see \"Interpretation of Result\" in the package insert of the product.":
        "<b>피검자의 Tavrin 결과가 유효하려면 Nil 대조값이 8.0 IU/mL 이하이고, Mitogen - Nil 값이 0.5 IU/mL 이상이거나 TB 항원 - Nil 값이 0.35 IU/mL 이상이어야 합니다.</b><br><br>Mitogen 대조 튜브는 보통 세 튜브 중 가장 큰 반응을 보이며, Mitogen OD가 측정기 범위를 넘어도 해석은 달라지지 않습니다.<br><br>Nil 튜브는 피검자의 인터페론 감마 기저 수준을 나타내며, 이 값을 TB 항원 결과와 Mitogen 결과에서 뺍니다. 임상 연구에서 Nil 값이 8.0 IU/mL를 넘은 피검자는 0.25 % 미만이었습니다.<br><br>검사의 판정 기준은 Nil 값보다 0.35 IU/mL 높고 TB 항원 - Nil 값이 Nil 값의 25 % 이상인 경우이며, 이 기준 이상인 피검자는 <i>M. tuberculosis</i>에 감염되었을 가능성이 높습니다.<br><br>측정값의 크기는 감염의 진행 정도를 나타내지 않으며, 양성 결과만으로 활동성 결핵이라 할 수 없습니다. 이를 위해서는 다른 진단 절차가 필요합니다.<br><br>자세한 내용은 제품 사용설명서의 \"결과 해석\" 항목을 참조하십시오.",
    "The copy of Tavrin that was running had an unsaved test. It was saved to\n%1\n\nOpen it now?": "실행 중이던 Tavrin에 저장되지 않은 검사가 있었습니다. 다음 위치에 저장했습니다:\n%1\n\n지금 여시겠습니까?",
    "The copy of Tavrin that was running had an unsaved test, and it could not be saved:\n%1": "실행 중이던 Tavrin에 저장되지 않은 검사가 있었으나 저장하지 못했습니다:\n%1",
    "&Clear All": "모두 지우기(&C)",
    "&Corvane": "Corvane(&C)",
    "&Paste": "붙여넣기(&P)",
    "Propert&y": "속성(&Y)",
    "&Write-in test": "직접 입력(&W)",
    "Ma&nual": "수동(&N)",
    "&Load": "불러오기(&L)",
    "&View Names": "이름 편집(&V)",
    "&Calculate": "계산(&C)",
    "&Print": "인쇄(&P)",
    "&Result Export": "결과 내보내기(&R)",
    "To &Clipboard": "클립보드로(&C)",
    "To C&SV File": "CSV 파일로(&S)",
    "Export &Data": "데이터 내보내기(&D)",
    "&Undo": "실행 취소(&U)",
    "&Undo %1": "실행 취소(&U): %1",
    "&Redo": "다시 실행(&R)",
    "&Redo %1": "다시 실행(&R): %1",
    "&File": "파일(&F)",
    "&Edit": "편집(&E)",
    "F&ormat": "형식(&O)",
    "&Analyze": "분석(&A)",
    "&Report": "보고서(&R)",
    "&Help": "도움말(&H)",
    "The current test has changes that are not saved. Save them first?": "현재 검사에 저장하지 않은 변경 사항이 있습니다. 먼저 저장하시겠습니까?",
    "Edit well %1": "웰 %1 편집",
    "Edit values": "값 편집",
    "Rename subjects": "피검자 이름 변경",
    "Change test properties": "검사 속성 변경",
    "Replace plate": "플레이트 교체",
    "Change layout": "배치 변경",
    "Untitled test": "제목 없는 검사",
    "Default layout": "기본 배치",
    "Load layout": "배치 불러오기",
    "INVALID RUN – NOT FOR REPORTING": "무효 검사 – 보고용 아님",
    "The run failed its quality control; these values are for troubleshooting only.": "이 검사는 품질 관리 기준을 통과하지 못했습니다. 이 값은 문제 해결용으로만 사용하십시오.",
    "Run Date (%1):": "검사 일자 (%1):",
    "Type a number (with \"%1\" as the decimal separator) or \"over\".": "숫자(소수 구분 기호 \"%1\") 또는 \"over\"를 입력하십시오.",
    "The copy of Tavrin that was running had an unsaved test. It was saved to\n%1": "실행 중이던 Tavrin에 저장되지 않은 검사가 있었습니다. 다음 위치에 저장했습니다:\n%1",
    "In-Tube(Nil, Antigen)": "In-Tube(Nil, 항원)", "In-Tube(Nil, Antigen, Mitogen)": "In-Tube(Nil, 항원, Mitogen)",
    "In-Tube (Nil, Antigen)": "In-Tube (Nil, 항원)", "In-Tube (Nil, Antigen, Mitogen)": "In-Tube (Nil, 항원, Mitogen)",
    "Std": "표준", "Version: %1": "버전: %1", "Valid ELISA test run.": "유효한 ELISA 검사입니다.",
    "<B>Warning:</B> QC Criteria not met. Refer to the Package Insert; \"Quality Control of Test\". ELISA is invalid and must be repeated.":
        "<B>경고:</B> QC 기준을 충족하지 못했습니다. 제품 사용설명서의 \"검사의 품질 관리\"를 참조하십시오. 이 ELISA는 무효이며 다시 해야 합니다.",
    "The results (%1, %2, %3) and the QC outcomes (Pass, Fail) are printed in English, as the exported result files write them; so are the reasons given for an invalid run.":
        "결과(%1, %2, %3)와 QC 판정(Pass, Fail)은 내보낸 결과 파일과 같이 영어로 인쇄되며, 무효 검사의 사유도 영어로 인쇄됩니다.",
    # Reader imports and results to the laboratory information system.
    "&Import plate reader file…": "플레이트 리더 파일 가져오기(&I)…",
    "Import plate reader file": "플레이트 리더 파일 가져오기",
    "Takes the plate from a plate reader's export (text or .xlsx). You can also drop the file on the window.":
        "플레이트 리더가 내보낸 파일(텍스트 또는 .xlsx)에서 플레이트를 가져옵니다. 파일을 창에 끌어다 놓아도 됩니다.",
    "Send to LIS": "LIS로 전송",
    "Sends the results to the laboratory information system.": "결과를 검사실 정보 시스템(LIS)으로 전송합니다.",
    "Plate reader export (*.csv, *.txt, *.xlsx)": "플레이트 리더 내보내기 파일 (*.csv, *.txt, *.xlsx)",
    "All files (*)": "모든 파일 (*)",
    "Imported from %1: %2": "%1에서 가져옴: %2",
    "Pasted: %1": "붙여넣음: %1",
    "read on %1, taken as the test date": "측정일 %1, 검사 일자로 사용함",
    "read on %1; the test date %2 that was given stays": "측정일 %1; 입력한 검사 일자 %2 유지",
    "Drop one file at a time: a plate reader's export, or a saved test.":
        "파일은 한 번에 하나씩 끌어다 놓으십시오: 플레이트 리더 내보내기 파일 또는 저장된 검사.",
    "This test does not meet its QC criteria. Its results are not sent to the laboratory system.":
        "이 검사는 QC 기준을 충족하지 않습니다. 결과를 검사실 시스템으로 전송하지 않습니다.",
    "The test has no test number. Enter it in the test's properties, then send the results.":
        "검사 번호가 없습니다. 검사 속성에 검사 번호를 입력한 뒤 결과를 전송하십시오.",
    "The results cannot be sent.": "결과를 전송할 수 없습니다.",
    "No subject of this test has a result to send.": "이 검사에는 전송할 결과가 있는 피검자가 없습니다.",
    "No laboratory system is set up yet. Choose where the results go in Option, on the page \"Laboratory system\".":
        "검사실 시스템이 아직 설정되지 않았습니다. 옵션의 \"검사실 시스템\" 페이지에서 결과를 보낼 곳을 지정하십시오.",
    "The log of the results sent cannot be read, so a second sending could not be recognised. Nothing was sent.":
        "전송 기록을 읽을 수 없어 이미 전송한 결과인지 확인할 수 없습니다. 아무것도 전송하지 않았습니다.",
    "The results of test %1 were sent before (last on %2). Send them again?":
        "검사 %1의 결과는 이미 전송되었습니다(마지막 전송: %2). 다시 전송하시겠습니까?",
    "Other results of test %1 were sent before (last on %2). Send these results as well?":
        "검사 %1의 다른 결과가 이미 전송되었습니다(마지막 전송: %2). 이 결과도 전송하시겠습니까?",
    "No plate was found on the clipboard.": "클립보드에서 플레이트를 찾지 못했습니다.",
    "No plate was found in %1.": "%1에서 플레이트를 찾지 못했습니다.",
    "Tavrin looks for the 8 rows of a plate: 8 lines of values, a grid labelled A–H and 1–12, or a list of wells, in a text file or an .xlsx workbook.":
        "Tavrin은 텍스트 파일이나 .xlsx 통합 문서에서 플레이트의 8개 행을 찾습니다: 값이 있는 8줄, A–H와 1–12로 표시된 격자, 또는 웰 목록.",
    "Paste plate": "플레이트 붙여넣기",
    "the clipboard": "클립보드",
    "%1 plate blocks were found in %2. Choose the one to take; the suggested one is chosen.":
        "%2에서 플레이트 블록 %1개를 찾았습니다. 가져올 블록을 선택하십시오. 추천 블록이 선택되어 있습니다.",
    "This plate was found in %1.": "%1에서 이 플레이트를 찾았습니다.",
    "Block": "블록",
    "Size": "크기",
    "Found at": "위치",
    "Lines 1–8": "1–8행",
    "(suggested)": "(추천)",
    "blocks %1 and %2": "블록 %1, %2",
    "sheet %1, row %2": "시트 %1, %2행",
    "line %1": "%1행",
    "The wells as they will be taken:": "가져올 웰 값:",
    "&Import": "가져오기(&I)",
    "&Paste": "붙여넣기(&P)",
    "Read on %1": "측정일 %1",
    "Not taken from the file:": "파일에서 가져오지 않은 내용:",
    "Taken: %1": "가져올 내용: %1",
    "Lines 1–8, columns 1–%1, as pasted": "1–8행, 1–%1열, 붙여넣은 그대로",
    "Lines 1–8, as pasted": "1–8행, 붙여넣은 그대로",
    "%1 plate blocks were found in %2. None is suggested: choose the one to take.":
        "%2에서 플레이트 블록 %1개를 찾았습니다. 추천 블록이 없으니 가져올 블록을 직접 선택하십시오.",
    "This plate was found in %1. It is not suggested: choose it to take it.":
        "%1에서 이 플레이트를 찾았지만 추천하지 않습니다. 가져오려면 직접 선택하십시오.",
    "Reader's header: %1": "리더 파일 헤더: %1",
    "… and %1 more": "… 외 %1개",
    "No read near 450 nm: the file's reads are at %1. Take one only if it is the read to analyse.":
        "450 nm 부근의 측정값이 없습니다. 이 파일의 측정 파장은 %1입니다. 분석할 측정값이 맞을 때만 가져오십시오.",
    "%1 columns": "%1열",
    "1 column past the 12th left out": "12열 이후 1개 열 제외",
    "%1 columns past the 12th left out": "12열 이후 %1개 열 제외",
    "decimal commas converted": "소수점 쉼표 변환",
    "decimal points converted": "소수점 마침표 변환",
    "Sent": "전송됨",
    "Refused": "거부됨",
    "Not sent": "전송 안 됨",
    "Sent to LIS": "LIS 전송 결과",
    "Results of test %1 to %2": "검사 %1의 결과, 보낸 곳: %2",
    "Sent: %1    Refused: %2    Not sent: %3": "전송됨: %1    거부됨: %2    전송 안 됨: %3",
    "Nothing was sent:": "전송하지 않았습니다:",
    "Outcome": "처리 결과",
    "Details": "자세한 내용",
    "accepted (%1)": "수신 확인 (%1)",
    "Sending the results of test %1 to %2 …": "검사 %1의 결과를 %2(으)로 전송하는 중…",
    "Language": "언어",
    "Laboratory system": "검사실 시스템",
    "Where the results go": "결과를 보낼 곳",
    "Into a folder the laboratory system watches (one .hl7 file per result)": "검사실 시스템이 감시하는 폴더로 (결과마다 .hl7 파일 하나)",
    "To the laboratory system over the network (HL7 over MLLP/TCP)": "네트워크로 검사실 시스템에 (MLLP/TCP를 통한 HL7)",
    "Folder:": "폴더:",
    "Browse…": "찾아보기…",
    "Host:": "호스트:",
    "Port:": "포트:",
    "Time-out (seconds):": "대기 시간(초):",
    "Message header": "메시지 헤더",
    "Sending application:": "송신 애플리케이션:",
    "Sending facility:": "송신 기관:",
    "Receiving application:": "수신 애플리케이션:",
    "Receiving facility:": "수신 기관:",
    "Codes of the laboratory": "검사실 코드",
    "Code": "코드",
    "Text": "텍스트",
    "Coding system": "코드 체계",
    "Test (universal service ID)": "검사 (universal service ID)",
    "Interpretation": "판정",
    "Result POSITIVE": "결과 POSITIVE",
    "Result NEGATIVE": "결과 NEGATIVE",
    "Result INDETERMINATE": "결과 INDETERMINATE",
    "The folder \"%1\" does not exist.": "폴더 \"%1\"이(가) 없습니다.",
    "The sending application names Tavrin to the laboratory system; it cannot be empty.":
        "송신 애플리케이션은 검사실 시스템에 Tavrin을 알리는 이름이므로 비워 둘 수 없습니다.",
    "The code and the coding system of \"%1\" cannot be empty.": "\"%1\"의 코드와 코드 체계는 비워 둘 수 없습니다.",
    "Send to &LIS": "LIS로 전송(&L)",
    # What a screen reader hears: the plate grid's wells and the results tables.
    "%1, no plate": "%1, 플레이트 없음",
    "%1, not on the plate": "%1, 플레이트에 없음",
    "no value": "값 없음",
    "value %1": "값 %1",
    "%1, standard %2, %3": "%1, 표준 %2, %3",
    "Nil tube": "Nil 튜브",
    "TB Antigen tube": "TB Antigen 튜브",
    "Mitogen tube": "Mitogen 튜브",
    "subject %1, no ID": "피검자 %1, ID 없음",
    "subject %1, ID %2": "피검자 %1, ID %2",
    "%1, %2, %3, %4": "%1, %2, %3, %4",
    "%1, empty, %2": "%1, 빈 웰, %2",
    "Results, two-tube kit": "결과, 2튜브 키트",
    "Results, three-tube kit": "결과, 3튜브 키트",
    "One row per subject: its ID, each tube in IU/mL, the differences to Nil and the result. The arrow keys move from cell to cell.":
        "피검자마다 한 행: ID, 각 튜브의 IU/mL 값, Nil과의 차이, 결과. 화살표 키로 셀 사이를 이동합니다.",
    "%1: %2": "%1: %2",
    "S1 to S4: concentration, mean OD, CV and the QC result, Pass or Fail, of each standard.":
        "S1부터 S4까지: 각 표준의 농도, 평균 OD, CV와 QC 결과(Pass 또는 Fail).",
    "Standard curve": "표준 곡선",
    "The means of S1 to S3 against their concentrations on log scales, with the fitted line.":
        "S1부터 S3까지의 평균을 농도에 대해 로그 눈금으로 나타내고 적합선을 함께 표시합니다.",
    "%1, %2: %3": "%1, %2: %3",
    "Plate": "플레이트",
    "The 96 wells, rows A to H and columns 1 to 12. Each well says its subject, tube and value; the arrow keys move, typing a number enters the well's value.":
        "96개 웰, 행 A부터 H, 열 1부터 12. 각 웰은 피검자, 튜브와 값을 알려 줍니다. 화살표 키로 이동하고, 숫자를 입력하면 웰의 값이 됩니다.",
    # The manual's window and F1.
    "The manual is not installed: %1 is missing.": "설명서가 설치되어 있지 않습니다: %1 파일이 없습니다.",
    "Tavrin Manual": "Tavrin 설명서",
    "Contents": "목차",
    "Index": "색인",
    "Search": "검색",
    "Look for a word of the index": "색인에서 찾을 낱말",
    "Look for": "찾기",
    "Manual page": "설명서 페이지",
    "&Manual": "설명서(&M)",
    "Opens the manual at the page of what you are working on.": "지금 작업 중인 부분의 설명서 페이지를 엽니다.",
}

DE = {
    'Results': 'Ergebnisse',
    'amended, not released': 'geändert, nicht freigegeben',
    'released, reviewed': 'freigegeben, geprüft',
    'not released': 'nicht freigegeben',
    '%1\nNothing was signed.': '%1\nEs wurde nichts signiert.',
    'The results are not released: only a release is reviewed.': 'Die Ergebnisse sind nicht freigegeben: geprüft wird nur eine Freigabe.',
    'The results were changed after release %1: release them again, then review that release.': 'Die Ergebnisse wurden nach Freigabe %1 geändert: geben Sie sie erneut frei und prüfen Sie dann diese Freigabe.',
    'This release was reviewed already, by %1 (%2).': 'Diese Freigabe wurde bereits geprüft, von %1 (%2).',
    'The results were released by %1: a second person reviews them, signing with their own account.': 'Die Ergebnisse wurden von %1 freigegeben: eine zweite Person prüft sie und signiert mit ihrem eigenen Konto.',
    '%1; reviewed by %2 (%3) on %4': '%1; geprüft von %2 (%3) am %4',
    'The release cannot be reviewed:': 'Die Freigabe kann nicht geprüft werden:',
    'Re&view Release...': 'Freigabe &prüfen...',
    'A second person reviews the released results and signs the review with their own account.': 'Eine zweite Person prüft die freigegebenen Ergebnisse und signiert die Prüfung mit ihrem eigenen Konto.',
    'Review of the results of run %1, released by %2': 'Prüfung der Ergebnisse von Lauf %1, freigegeben von %2',
    'Review of the amended results of run %1 (correction %2), released by %3': 'Prüfung der geänderten Ergebnisse von Lauf %1 (Korrektur %2), freigegeben von %3',
    'reviewed': 'geprüft',
    'Transcription error': 'Übertragungsfehler',
    'Wrong well assignment': 'Falsche Well-Zuordnung',
    'Subject identification corrected': 'Probandenidentifikation korrigiert',
    'Plate read again': 'Platte neu gemessen',
    'Test details corrected': 'Testangaben korrigiert',
    'Other': 'Sonstiges',
    'This test was calculated. Why is it changed (%1)? The reason is kept in the audit trail with the change.': 'Dieser Test wurde berechnet. Warum wird er geändert (%1)? Der Grund wird mit der Änderung im Audit-Trail festgehalten.',
    'This test was calculated. Why is the step "%1" undone? The reason is kept in the audit trail with the change.': 'Dieser Test wurde berechnet. Warum wird der Schritt „%1“ rückgängig gemacht? Der Grund wird mit der Änderung im Audit-Trail festgehalten.',
    'This test was calculated. Why is the step "%1" done again? The reason is kept in the audit trail with the change.': 'Dieser Test wurde berechnet. Warum wird der Schritt „%1“ wiederholt? Der Grund wird mit der Änderung im Audit-Trail festgehalten.',
    '&Details:': '&Einzelheiten:',
    'Details of the reason': 'Einzelheiten des Grundes',
    'Reason': 'Grund',
    'OK': 'OK',
    '&Reason:': '&Grund:',
    'Choose a reason': 'Grund wählen',
    'Required: say what happened': 'Erforderlich: beschreiben Sie, was geschah',
    'Optional': 'Optional',
    'The password cannot be checked on this computer (%1). The system\'s administrator sets up signing for the program\'s PAM service "%2".': 'Das Kennwort kann auf diesem Computer nicht geprüft werden (%1). Die Systemverwaltung richtet das Signieren für den PAM-Dienst „%2“ des Programms ein.',
    'The account name or the password is wrong.': 'Der Kontoname oder das Kennwort ist falsch.',
    'This account may not sign on this computer.': 'Dieses Konto darf auf diesem Computer nicht signieren.',
    'The account has expired: it cannot sign.': 'Das Konto ist abgelaufen und kann nicht signieren.',
    "The account's password has expired: change it, then sign.": 'Das Kennwort des Kontos ist abgelaufen: Ändern Sie es und signieren Sie dann.',
    'Enter the account name.': 'Geben Sie den Kontonamen ein.',
    'Enter the password.': 'Geben Sie das Kennwort ein.',
    'Signed by %1 (%2) on %3, meaning: released': 'Signiert von %1 (%2) am %3, Bedeutung: freigegeben',
    'Signed by %1 (%2) on %3, meaning: amended (correction %4)': 'Signiert von %1 (%2) am %3, Bedeutung: geändert (Korrektur %4)',
    'Release of the results of run %1': 'Freigabe der Ergebnisse des Laufs %1',
    'Release of the amended results of run %1 (correction %2)': 'Freigabe der geänderten Ergebnisse des Laufs %1 (Korrektur %2)',
    'Sign': 'Signieren',
    'Meaning of this signature: %1. Your account name and password are your signature; the report and the audit trail show your name, the date and time and this meaning.': 'Bedeutung dieser Signatur: %1. Ihr Kontoname und Ihr Kennwort sind Ihre Signatur; der Bericht und der Audit-Trail zeigen Ihren Namen, Datum und Uhrzeit und diese Bedeutung.',
    'amended': 'geändert',
    'released': 'freigegeben',
    '&Account:': '&Konto:',
    '&Password:': 'Kenn&wort:',
    '&Sign': '&Signieren',
    'Cancel': 'Abbrechen',
    'Account': 'Konto',
    'Password': 'Kennwort',
    'Why the signature was refused': 'Warum die Signatur abgelehnt wurde',
    '%1 Try again (attempt %2 of %3).': '%1 Versuchen Sie es erneut (Versuch %2 von %3).',
    "%1 (version %2)": "%1 (Version %2)",
    "Earlier versions of this run:": "Frühere Versionen dieses Laufs:",
    "Invalid": "Ungültig",
    "The targets are as they were set: nothing changed.": "Die Zielwerte sind wie gesetzt: nichts geändert.",
    "Targets set by hand replace those of the baseline runs of %1 and decide which runs the Westgard rules flag. The audit trail keeps the change with its reason. Why are they changed?":
        "Von Hand gesetzte Zielwerte ersetzen die aus den Basisläufen von %1 und entscheiden, welche Läufe die Westgard-Regeln markieren. Der Audit-Trail hält die Änderung mit ihrem Grund fest. Warum werden sie geändert?",
    "The targets of %1 set by hand are removed, and the baseline runs give them again. The audit trail keeps the change with its reason. Why?":
        "Die von Hand gesetzten Zielwerte von %1 werden entfernt, die Basisläufe geben sie wieder vor. Der Audit-Trail hält die Änderung mit ihrem Grund fest. Warum?",
    "Runs waiting on this computer until the store takes them: %1": "Läufe, die auf diesem Computer warten, bis der Speicher sie übernimmt: %1",
    "The runs waiting on this computer cannot be read: %1": "Die auf diesem Computer wartenden Läufe können nicht gelesen werden: %1",
    "%1, waiting on this computer: not yet in the store": "%1, wartet auf diesem Computer: noch nicht im Speicher",
    "Pages": "Seiten",
    "Report": "Bericht",
    "Prefix": "Präfix",
    "View names on the plate": "Anzeigenamen auf der Platte",
    "Runs from": "Läufe ab",
    "Runs to": "Läufe bis",
    "Runs": "Läufe",
    "QC targets": "QC-Zielwerte",
    "Westgard notes": "Westgard-Hinweise",
    "Audit trail": "Audit-Trail",
    "Clear": "Leeren",
    "First page of results": "Erste Ergebnisseite",
    "Previous page of results": "Vorige Ergebnisseite",
    "Next page of results": "Nächste Ergebnisseite",
    "Last page of results": "Letzte Ergebnisseite",
    "Audit trail entry:": "Audit-Trail-Eintrag:",
    "Anchor each release in the folder:": "Jede Freigabe verankern im Ordner:",
    "none (a folder the history's users cannot change, e.g. on a server)": "keiner (ein Ordner, den die Benutzer der Historie nicht ändern können, z. B. auf einem Server)",
    "&Browse…": "&Durchsuchen…",
    "The anchor folder %1 does not exist or cannot be written.": "Der Ankerordner %1 existiert nicht oder kann nicht beschrieben werden.",
    "The release is in the audit trail, but its anchor could not be written to the anchor folder:\n%1\n\nTell the person who looks after the audit trail.":
        "Die Freigabe steht im Audit-Trail, aber ihr Anker konnte nicht in den Ankerordner geschrieben werden:\n%1\n\nInformieren Sie die für den Audit-Trail zuständige Person.",
    "Run history offline – NOT kept": "Laufhistorie offline – NICHT gesichert",
    "The run history cannot be reached, and this computer cannot keep its entries either:\n%1\n\nRuns and audit entries are held only until Tavrin is closed. Keep Tavrin open, and free space in your data folder or bring the history store back.":
        "Die Laufhistorie ist nicht erreichbar, und dieser Computer kann ihre Einträge auch nicht sichern:\n%1\n\nLäufe und Audit-Einträge bleiben nur erhalten, bis Tavrin geschlossen wird. Lassen Sie Tavrin geöffnet und schaffen Sie Platz in Ihrem Datenordner oder stellen Sie die Historie wieder her.",
    'Not released':
        'Nicht freigegeben',
    'Amended after release %1, not released again: %2':
        'Nach Freigabe %1 geändert, noch nicht wieder freigegeben: %2',
    'Released by %1 on %2':
        'Freigegeben von %1 am %2',
    'Released (correction %1) by %2 on %3':
        'Freigegeben (Korrektur %1) von %2 am %3',
    'Results:':
        'Ergebnisse:',
    'These results were released. Changing them (%1) makes an amendment: the test has to be calculated and released again, and the laboratory system then receives the new results as a correction. Why are they changed?':
        'Diese Ergebnisse wurden freigegeben. Eine Änderung (%1) ist eine Korrektur: Der Test muss neu berechnet und erneut freigegeben werden, und das Laborsystem erhält die neuen Ergebnisse als Korrektur. Warum werden sie geändert?',
    'Import names':
        'Namen importieren',
    'The results cannot be released:':
        'Die Ergebnisse können nicht freigegeben werden:',
    'Received':
        'Empfangen',
    'Delivery unknown':
        'Zustellung unbekannt',
    'Received: %1':
        'Empfangen: %1',
    'Delivery unknown: %1':
        'Zustellung unbekannt: %1',
    'taken for processing (CA); the laboratory system checks it later':
        'zur Verarbeitung angenommen (CA); das Laborsystem prüft sie später',
    'sent, but no answer came: the laboratory system may have it. Send again the results that did not arrive: the same message goes, so it cannot be taken twice.':
        'gesendet, aber ohne Antwort: Das Laborsystem hat sie vielleicht. Senden Sie die nicht angekommenen Ergebnisse erneut: Es geht dieselbe Nachricht, sie kann also nicht doppelt übernommen werden.',
    '&Import Names List...':
        'Namensliste &importieren...',
    'Names the subjects from a worklist file (CSV or tab-separated).':
        'Benennt die Probanden aus einer Arbeitsliste (CSV oder tabulatorgetrennt).',
    'Pas&te Names List':
        'Namensliste ein&fügen',
    'Names the subjects from a worklist copied to the clipboard.':
        'Benennt die Probanden aus einer in die Zwischenablage kopierten Arbeitsliste.',
    '&Release Results...':
        'Ergebnisse f&reigeben...',
    'Releases the results: only released results are sent or reported as final.':
        'Gibt die Ergebnisse frei: Nur freigegebene Ergebnisse werden gesendet oder als endgültig berichtet.',
    'Import Names List':
        'Namensliste importieren',
    'Worklists (*.csv;*.tsv;*.txt)':
        'Arbeitslisten (*.csv;*.tsv;*.txt)',
    'All files (*.*)':
        'Alle Dateien (*.*)',
    '"%1" is too large for a worklist.':
        '"%1" ist für eine Arbeitsliste zu groß.',
    '"%1" cannot be read: %2':
        '"%1" kann nicht gelesen werden: %2',
    'The QC trend rejects this run:\n%1\n\nIts results are released only with a written reason, which the audit trail keeps. Why are they released?':
        'Der QC-Trend verwirft diesen Lauf:\n%1\n\nSeine Ergebnisse werden nur mit einer schriftlichen Begründung freigegeben, die der Audit-Trail festhält. Warum werden sie freigegeben?',
    'The results are not released yet. Release them and send them?':
        'Die Ergebnisse sind noch nicht freigegeben. Freigeben und senden?',
    '%1 of %2 results of test %3 did not arrive or got no answer (last sent on %4). Send those again?':
        '%1 von %2 Ergebnissen des Tests %3 sind nicht angekommen oder blieben ohne Antwort (zuletzt gesendet am %4). Diese erneut senden?',
    'The results of test %1 were sent before (last on %2). Send the whole test again?':
        'Die Ergebnisse des Tests %1 wurden bereits gesendet (zuletzt am %2). Den ganzen Test erneut senden?',
    '"%1" is not a reading. Type a number with "%2" as the decimal separator and no thousands separator or exponent, or "over".':
        '„%1" ist kein Messwert. Geben Sie eine Zahl mit „%2" als Dezimaltrennzeichen ohne Tausendertrennzeichen oder Exponent ein, oder „over".',
    "S1 mean OD below 0.600": "S1-Mittelwert-OD unter 0,600", "S1 CV above 15 %": "S1-VK über 15 %",
    "S2 CV above 15 %": "S2-VK über 15 %", "S3 replicates 0.040 OD or more apart": "S3-Replikate 0,040 OD oder mehr auseinander",
    "S4 replicates too far apart": "S4-Replikate zu weit auseinander", "S4 mean OD above 0.150": "S4-Mittelwert-OD über 0,150",
    "correlation coefficient 0.98 or below": "Korrelationskoeffizient 0,98 oder darunter",
    "The run failed its quality control: %1.": "Der Lauf hat die Qualitätskontrolle nicht bestanden: %1.",
    "Year": "Jahr", "Month": "Monat", "Day": "Tag",
    "Test Date:": "Testdatum:", "&Test Number:": "&Testnummer:", "&Kit Batch Number:": "&Kit-Chargennummer:",
    "O&perator:": "&Bearbeiter:", "select a date": "Datum wählen",
    "Release: ": "Release: ", "Build: ": "Build: ", "About Tavrin": "Über Tavrin", "&OK": "&OK",
    "&Cancel": "&Abbrechen", "&Close": "&Schließen",
    "Tavrin\n\nVersion %1\nA report tool for interferon-gamma release assays.":
        "Tavrin\n\nVersion %1\nEin Berichtswerkzeug für Interferon-Gamma-Release-Assays.",
    "Subject ID": "Proband-ID", "Result": "Ergebnis",
    "Intercept:": "Achsenabschnitt:", "Slope:": "Steigung:", "Correlation Coefficient:": "Korrelationskoeffizient:",
    "Conc": "Konz.", "Mean": "Mittelwert", "QC Result": "QK-Ergebnis", "Calculated Plots:": "Berechnete Kurve:",
    "ln concentration (IU/mL)": "ln Konzentration (IU/mL)",
    "Language:": "Sprache:", "Date format:": "Datumsformat:",
    "&Open": "Ö&ffnen", "Open": "Öffnen", "Open an existing Test.": "Einen gespeicherten Test öffnen.",
    "&Save": "&Speichern", "Save the current test.": "Den aktuellen Test speichern.",
    "Save &As": "Speichern &unter", "Save As": "Speichern unter",
    "Saves test under another name.": "Speichert den Test unter einem anderen Namen.",
    "Clear All": "Alles löschen", "Clear all cells": "Alle Zellen löschen",
    "The contents of all cells are cleared.": "Der Inhalt aller Zellen wird gelöscht.", "O&ption": "O&ptionen",
    "Change options": "Optionen ändern", "Abou&t": "Ü&ber", "E&xit": "&Beenden", "Test": "Test", "Data": "Daten",
    "Paste": "Einfügen", "Insert clipboard contents": "Inhalt der Zwischenablage einfügen", "Property": "Eigen\u00adschaften",
    "Shows the properties of the current test.": "Zeigt die Eigenschaften des aktuellen Tests.",
    "&New Test": "&Neuer Test", "Create new test": "Einen neuen Test anlegen", "Write-in test": "Manuelle Eingabe",
    "Enter the test manually": "Die Werte des Tests von Hand eingeben", "Format": "Layout", "Default": "Standard",
    "Default Format": "Standardlayout",
    "Converts a cells to a table with its format.": "Ordnet die Zellen nach dem Standardlayout an.",
    "Manual": "Manuell", "Converts a cells to a table with its own format.": "Ordnet die Zellen nach eigenem Layout an.",
    "Load": "Laden", "Save": "Speichern", "View Names": "Namen bearbeiten", "Analyze": "Auswertung",
    "Calculate": "Berechnen", "Print": "Drucken", "Result Export": "Ergebnis\u00adexport",
    "To Clipboard": "In die Zwischenablage", "To CSV File": "In CSV-Datei", "Export Data": "Daten\u00adexport",
    "Test Date": "Testdatum", "Test number": "Testnummer", "Kit-Batch number": "Kit-Chargennummer",
    "Operator": "Bearbeiter", "File": "Datei", "Analyze Result": "Auswertung",
    "No properties have been defined.": "Es sind keine Testeigenschaften angegeben.",
    "Click here to edit.": "Hier klicken, um sie einzugeben.", "ver": "Version",
    "All contents will be deleted. Are you sure?": "Alle Inhalte werden gelöscht. Fortfahren?",
    "Tavrin Option": "Tavrin-Optionen",
    "Invalid format on clipboard. Failed to paste into grid.":
        "Ungültiges Format in der Zwischenablage. Das Einfügen ist fehlgeschlagen.",
    "The clipboard source does not match the expected column or row.":
        "Der Inhalt der Zwischenablage passt nicht zu den erwarteten Zeilen oder Spalten.",
    "The clipboard source has different columns count. Failed to paste into grid.":
        "Die Zeilen in der Zwischenablage haben unterschiedlich viele Spalten. Das Einfügen ist fehlgeschlagen.",
    "The clipboard source contains more items than the column or row. Do you wish to proceed?":
        "Die Zwischenablage enthält mehr Zeilen oder Spalten als die Platte. Fortfahren?",
    "Manual Data Format": "Manuelles Layout", "Item Type": "Art", "Standards": "Standards",
    "Subject Samples": "Probandenproben", "Samples Type": "Probenart", "Vertical": "Senkrecht", "Horizontal": "Waagerecht",
    "Random": "Einzeln", "Current": "Als Nächstes", "Samples": "Proben", "Clear All %1": "Alle %1 löschen",
    " Orientation": ": Richtung",
    "The report was saved as:": "Der Bericht wurde gespeichert als:", "Print Preview": "Druckvorschau",
    "Save as PDF": "Als PDF speichern", "&Save as PDF": "Als PDF &speichern", "&Print…": "&Drucken…", "Copies:": "Exemplare:", "Printer": "Drucker",
    "Printer Properties": "Druckereigenschaften", "Settings": "Einstellungen",
    "Print Standard Curve and Plate Formatting": "Standardkurve und Plattenlayout drucken",
    "All Subjects (Group Report)": "Alle Probanden (Sammelbericht)",
    "All Subjects (Individual Report)": "Alle Probanden (Einzelberichte)",
    "Single Subject Report": "Bericht für einen Probanden", "Subject:": "Proband:",
    "No printer is installed.": "Es ist kein Drucker eingerichtet.",
    "Test Property": "Testeigenschaften", "Save to change": "Änderung speichern", "Test property": "Testeigenschaften",
    "Type the information of the test which contains Test Date, Test Number, Kit batch Number and an Operator.":
        "Geben Sie Testdatum, Testnummer, Kit-Chargennummer und Bearbeiter des Tests ein.",
    "Edit view names": "Anzeigenamen bearbeiten",
    "To edit the view names on the each cells, press enter or double click the cell and then edit it.\r\nPrefix: %1":
        "Um einen Anzeigenamen zu ändern, die Zelle doppelt anklicken oder die Eingabetaste drücken.\r\nPräfix: %1",
    "To edit the view names on the each cells, press enter or double click the cell and then edit it.":
        "Um einen Anzeigenamen zu ändern, die Zelle doppelt anklicken oder die Eingabetaste drücken.",
    "New prefix": "Neues Präfix",
    "This will appear on front of each cells. To apply prefix press enter.":
        "Es wird jedem Namen vorangestellt. Zum Anwenden die Eingabetaste drücken.",
    "Tavrin Result": "Tavrin-Ergebnis", "Run Date:": "Testdatum:", "Operator:": "Bearbeiter:", "Run Number:": "Testnummer:",
    "Kit Batch Number:": "Kit-Chargennummer:", "Results (IU/mL)": "Ergebnisse (IU/mL)", "Signature": "Unterschrift",
    "Date": "Datum", "Intercept: ": "Achsenabschnitt: ", "Slope: ": "Steigung: ",
    "Correlation Coefficient: ": "Korrelationskoeffizient: ", "Raw Data(OD)": "Rohdaten (OD)",
    "<I>M.tuberculosis</i> infection NOT likely": "Infektion mit <i>M.tuberculosis</i> NICHT wahrscheinlich",
    "<i>M.tuberculosis</i> infection likely": "Infektion mit <i>M.tuberculosis</i> wahrscheinlich",
    "Results are indeterminate for": "Ergebnis unbestimmt für", "TB Antigen responsiveness": "die TB-Antigen-Reaktion",
    "≥ 0.35 and < 25% of Nil value": "≥ 0.35 und < 25% des Nil-Werts",
    "≥ 0.35 and ≥ 25% of Nil value": "≥ 0.35 und ≥ 25% des Nil-Werts",
    "TB Antigen minus Nil": "TB-Antigen minus Nil", "Mitogen minus Nil": "Mitogen minus Nil",
    "Report/Interpretation": "Befund/Interpretation", "Negative": "Negativ", "Positive": "Positiv", "Any": "Beliebig",
    "Indeterminate": "Unbestimmt", "Tavrin results are interpreted as follows:": "Tavrin-Ergebnisse werden so interpretiert:",
    "Diagnosing or excluding tuberculosis disease and judging the probability of latent infection require epidemiological, historical, medical and diagnostic findings to be considered together with Tavrin results.":
        "Die Diagnose oder der Ausschluss einer Tuberkulose und die Einschätzung einer latenten Infektion verlangen, dass epidemiologische, anamnestische, medizinische und diagnostische Befunde zusammen mit den Tavrin-Ergebnissen betrachtet werden.",
    "<b>Nil control must be ≤ 8.0 IU/mL for a subject to have a valid Tavrin result.</b><br><br>The Nil tube shows the subject's background level of interferon-gamma, which is subtracted from the TB Antigen result. In clinical studies fewer than 0.25 % of subjects had a Nil level above 8.0 IU/mL.<br><br>The cut-off of the test is 0.35 IU/mL above the Nil level, with TB Antigen minus Nil at least 25 % of the Nil value; subjects at or above it are likely to be infected with <i>M. tuberculosis</i>.<br><br>The size of the level does not tell how far an infection has progressed, and a positive result alone does not mean active tuberculosis disease; other diagnostic procedures are needed for that.<br><br>When a weakened immune response is suspected, the test can be repeated with a Mitogen control tube added.<br><br>For details see \"Interpretation of Result\" in the package insert of the product.":
        "<b>Für ein gültiges Tavrin-Ergebnis muss die Nil-Kontrolle ≤ 8.0 IU/mL sein.</b><br><br>Das Nil-Röhrchen zeigt den Grundwert an Interferon-Gamma des Probanden; er wird vom TB-Antigen-Ergebnis abgezogen. In klinischen Studien hatten weniger als 0.25 % der Probanden einen Nil-Wert über 8.0 IU/mL.<br><br>Der Grenzwert des Tests liegt 0.35 IU/mL über dem Nil-Wert, wobei TB-Antigen minus Nil mindestens 25 % des Nil-Werts beträgt; Probanden ab diesem Wert sind wahrscheinlich mit <i>M. tuberculosis</i> infiziert.<br><br>Die Höhe des Werts sagt nichts über das Fortschreiten einer Infektion aus, und ein positives Ergebnis allein bedeutet keine aktive Tuberkulose; dafür sind weitere diagnostische Verfahren nötig.<br><br>Besteht der Verdacht auf eine geschwächte Immunantwort, kann der Test mit einem zusätzlichen Mitogen-Kontrollröhrchen wiederholt werden.<br><br>Einzelheiten siehe \"Interpretation der Ergebnisse\" in der Packungsbeilage des Produkts.",
    "<b>Nil control must be ≤ 8.0 IU/mL and Mitogen - Nil must be ≥ 0.5 IU/mL OR TB Antigen - nil must be ≥ 0.35 IU/mL for a subject to have a valid Tavrin result.</b><br><br>The Mitogen control usually gives the largest response of the three tubes; a Mitogen OD above the reader's range does not change the interpretation.<br><br>The Nil tube shows the subject's background level of interferon-gamma, which is subtracted from the TB Antigen and the Mitogen results. In clinical studies fewer than 0.25 % of subjects had a Nil level above 8.0 IU/mL.<br><br>The cut-off of the test is 0.35 IU/mL above the Nil level, with TB Antigen minus Nil at least 25 % of the Nil value; subjects at or above it are likely to be infected with <i>M. tuberculosis</i>.<br><br>The size of the level does not tell how far an infection has progressed, and a positive result alone does not mean active tuberculosis disease; other diagnostic procedures are needed for that.<br><br>For details see \"Interpretation of Result\" in the package insert of the product.":
        "<b>Für ein gültiges Tavrin-Ergebnis muss die Nil-Kontrolle ≤ 8.0 IU/mL sein und Mitogen - Nil ≥ 0.5 IU/mL ODER TB-Antigen - Nil ≥ 0.35 IU/mL.</b><br><br>Die Mitogen-Kontrolle zeigt meist die stärkste Reaktion der drei Röhrchen; ein Mitogen-OD über dem Messbereich des Lesegeräts ändert die Interpretation nicht.<br><br>Das Nil-Röhrchen zeigt den Grundwert an Interferon-Gamma des Probanden; er wird von den Ergebnissen für TB-Antigen und Mitogen abgezogen. In klinischen Studien hatten weniger als 0.25 % der Probanden einen Nil-Wert über 8.0 IU/mL.<br><br>Der Grenzwert des Tests liegt 0.35 IU/mL über dem Nil-Wert, wobei TB-Antigen minus Nil mindestens 25 % des Nil-Werts beträgt; Probanden ab diesem Wert sind wahrscheinlich mit <i>M. tuberculosis</i> infiziert.<br><br>Die Höhe des Werts sagt nichts über das Fortschreiten einer Infektion aus, und ein positives Ergebnis allein bedeutet keine aktive Tuberkulose; dafür sind weitere diagnostische Verfahren nötig.<br><br>Einzelheiten siehe \"Interpretation der Ergebnisse\" in der Packungsbeilage des Produkts.",
    "The copy of Tavrin that was running had an unsaved test. It was saved to\n%1\n\nOpen it now?": "Die bisher laufende Tavrin-Instanz hatte einen ungespeicherten Test. Er wurde gespeichert unter\n%1\n\nJetzt öffnen?",
    "The copy of Tavrin that was running had an unsaved test, and it could not be saved:\n%1": "Die bisher laufende Tavrin-Instanz hatte einen ungespeicherten Test, der nicht gespeichert werden konnte:\n%1",
    "&Clear All": "Alles &löschen",
    "&Corvane": "&Corvane",
    "&Paste": "&Einfügen",
    "Propert&y": "Eigen\u00ads&chaften",
    "&Write-in test": "&Manuelle Eingabe",
    "Ma&nual": "Ma&nuell",
    "&Load": "&Laden",
    "&View Names": "Namen &bearbeiten",
    "&Calculate": "&Berechnen",
    "&Print": "&Drucken",
    "&Result Export": "&Ergebnis\u00adexport",
    "To &Clipboard": "In die &Zwischenablage",
    "To C&SV File": "In &CSV-Datei",
    "Export &Data": "Date&n\u00adexport",
    "&Undo": "&Rückgängig",
    "&Undo %1": "&Rückgängig: %1",
    "&Redo": "&Wiederholen",
    "&Redo %1": "&Wiederholen: %1",
    "&File": "&Datei",
    "&Edit": "&Bearbeiten",
    "F&ormat": "&Layout",
    "&Analyze": "&Auswertung",
    "&Report": "Be&richt",
    "&Help": "&Hilfe",
    "The current test has changes that are not saved. Save them first?": "Der aktuelle Test hat ungespeicherte Änderungen. Zuerst speichern?",
    "Edit well %1": "Well %1 bearbeiten",
    "Edit values": "Werte bearbeiten",
    "Rename subjects": "Probanden umbenennen",
    "Change test properties": "Testeigenschaften ändern",
    "Replace plate": "Platte ersetzen",
    "Change layout": "Layout ändern",
    "Untitled test": "Unbenannter Test",
    "Default layout": "Standardlayout",
    "Load layout": "Layout laden",
    "INVALID RUN – NOT FOR REPORTING": "UNGÜLTIGER LAUF – NICHT ZUR BEFUNDUNG",
    "The run failed its quality control; these values are for troubleshooting only.": "Der Lauf hat die Qualitätskontrolle nicht bestanden; diese Werte dienen nur der Fehlersuche.",
    "Run Date (%1):": "Testdatum (%1):",
    "Type a number (with \"%1\" as the decimal separator) or \"over\".": "Geben Sie eine Zahl (mit \"%1\" als Dezimaltrennzeichen) oder \"over\" ein.",
    "The copy of Tavrin that was running had an unsaved test. It was saved to\n%1": "Die bisher laufende Tavrin-Instanz hatte einen ungespeicherten Test. Er wurde gespeichert unter\n%1",
    "In-Tube(Nil, Antigen)": "In-Tube(Nil, Antigen)", "In-Tube(Nil, Antigen, Mitogen)": "In-Tube(Nil, Antigen, Mitogen)",
    "In-Tube (Nil, Antigen)": "In-Tube (Nil, Antigen)", "In-Tube (Nil, Antigen, Mitogen)": "In-Tube (Nil, Antigen, Mitogen)",
    "Std": "Standard", "Version: %1": "Version: %1", "Valid ELISA test run.": "Gültiger ELISA-Lauf.",
    "<B>Warning:</B> QC Criteria not met. Refer to the Package Insert; \"Quality Control of Test\". ELISA is invalid and must be repeated.":
        "<B>Warnung:</B> QK-Kriterien nicht erfüllt. Siehe Packungsbeilage, \"Qualitätskontrolle des Tests\". Der ELISA ist ungültig und muss wiederholt werden.",
    "The results (%1, %2, %3) and the QC outcomes (Pass, Fail) are printed in English, as the exported result files write them; so are the reasons given for an invalid run.":
        "Die Ergebnisse (%1, %2, %3) und die QK-Bewertungen (Pass, Fail) werden wie in den exportierten Ergebnisdateien auf Englisch gedruckt, ebenso die Gründe für einen ungültigen Lauf.",
    # Reader imports and results to the laboratory information system.
    "&Import plate reader file…": "Datei des Plattenlesers &importieren…",
    "Import plate reader file": "Datei des Plattenlesers importieren",
    "Takes the plate from a plate reader's export (text or .xlsx). You can also drop the file on the window.":
        "Übernimmt die Platte aus dem Export eines Plattenlesers (Text oder .xlsx). Die Datei kann auch auf das Fenster gezogen werden.",
    "Send to LIS": "An LIS senden",
    "Sends the results to the laboratory information system.": "Sendet die Ergebnisse an das Laborinformationssystem.",
    "Plate reader export (*.csv, *.txt, *.xlsx)": "Export des Plattenlesers (*.csv, *.txt, *.xlsx)",
    "All files (*)": "Alle Dateien (*)",
    "Imported from %1: %2": "Importiert aus %1: %2",
    "Pasted: %1": "Eingefügt: %1",
    "read on %1, taken as the test date": "gemessen am %1, als Testdatum übernommen",
    "read on %1; the test date %2 that was given stays": "gemessen am %1; das angegebene Testdatum %2 bleibt",
    "Drop one file at a time: a plate reader's export, or a saved test.":
        "Bitte jeweils nur eine Datei ablegen: den Export eines Plattenlesers oder einen gespeicherten Test.",
    "This test does not meet its QC criteria. Its results are not sent to the laboratory system.":
        "Dieser Test erfüllt die QC-Kriterien nicht. Seine Ergebnisse werden nicht an das Laborsystem gesendet.",
    "The test has no test number. Enter it in the test's properties, then send the results.":
        "Der Test hat keine Testnummer. Bitte in den Testeigenschaften eingeben und dann die Ergebnisse senden.",
    "The results cannot be sent.": "Die Ergebnisse können nicht gesendet werden.",
    "No subject of this test has a result to send.": "Kein Proband dieses Tests hat ein Ergebnis zum Senden.",
    "No laboratory system is set up yet. Choose where the results go in Option, on the page \"Laboratory system\".":
        "Es ist noch kein Laborsystem eingerichtet. Wählen Sie in den Optionen auf der Seite \"Laborsystem\", wohin die Ergebnisse gehen.",
    "The log of the results sent cannot be read, so a second sending could not be recognised. Nothing was sent.":
        "Das Protokoll der gesendeten Ergebnisse kann nicht gelesen werden, daher wäre ein erneutes Senden nicht erkennbar. Es wurde nichts gesendet.",
    "The results of test %1 were sent before (last on %2). Send them again?":
        "Die Ergebnisse von Test %1 wurden bereits gesendet (zuletzt am %2). Erneut senden?",
    "Other results of test %1 were sent before (last on %2). Send these results as well?":
        "Andere Ergebnisse von Test %1 wurden bereits gesendet (zuletzt am %2). Diese Ergebnisse ebenfalls senden?",
    "No plate was found on the clipboard.": "In der Zwischenablage wurde keine Platte gefunden.",
    "No plate was found in %1.": "In %1 wurde keine Platte gefunden.",
    "Tavrin looks for the 8 rows of a plate: 8 lines of values, a grid labelled A–H and 1–12, or a list of wells, in a text file or an .xlsx workbook.":
        "Tavrin sucht die 8 Zeilen einer Platte: 8 Zeilen mit Werten, ein mit A–H und 1–12 beschriftetes Raster oder eine Liste von Wells, in einer Textdatei oder einer .xlsx-Arbeitsmappe.",
    "Paste plate": "Platte einfügen",
    "the clipboard": "der Zwischenablage",
    "%1 plate blocks were found in %2. Choose the one to take; the suggested one is chosen.":
        "In %2 wurden %1 Plattenblöcke gefunden. Wählen Sie den zu übernehmenden; der vorgeschlagene ist ausgewählt.",
    "This plate was found in %1.": "Diese Platte wurde in %1 gefunden.",
    "Block": "Block",
    "Size": "Größe",
    "Found at": "Fundstelle",
    "Lines 1–8": "Zeilen 1–8",
    "(suggested)": "(vorgeschlagen)",
    "blocks %1 and %2": "Blöcke %1 und %2",
    "sheet %1, row %2": "Blatt %1, Zeile %2",
    "line %1": "Zeile %1",
    "The wells as they will be taken:": "Die Wells, wie sie übernommen werden:",
    "&Import": "&Importieren",
    "&Paste": "&Einfügen",
    "Read on %1": "Gemessen am %1",
    "Not taken from the file:": "Nicht aus der Datei übernommen:",
    "Taken: %1": "Übernommen: %1",
    "Lines 1–8, columns 1–%1, as pasted": "Zeilen 1–8, Spalten 1–%1, wie eingefügt",
    "Lines 1–8, as pasted": "Zeilen 1–8, wie eingefügt",
    "%1 plate blocks were found in %2. None is suggested: choose the one to take.":
        "In %2 wurden %1 Plattenblöcke gefunden. Keiner wird vorgeschlagen: Wählen Sie den zu übernehmenden.",
    "This plate was found in %1. It is not suggested: choose it to take it.":
        "Diese Platte wurde in %1 gefunden. Sie wird nicht vorgeschlagen: Wählen Sie sie aus, um sie zu übernehmen.",
    "Reader's header: %1": "Kopfzeilen des Plattenlesers: %1",
    "… and %1 more": "… und %1 weitere",
    "No read near 450 nm: the file's reads are at %1. Take one only if it is the read to analyse.":
        "Keine Messung nahe 450 nm: Die Messungen der Datei liegen bei %1. Übernehmen Sie eine nur, wenn sie die "
        "zu analysierende Messung ist.",
    "%1 columns": "%1 Spalten",
    "1 column past the 12th left out": "1 Spalte nach der 12. ausgelassen",
    "%1 columns past the 12th left out": "%1 Spalten nach der 12. ausgelassen",
    "decimal commas converted": "Dezimalkommas umgewandelt",
    "decimal points converted": "Dezimalpunkte umgewandelt",
    "Sent": "Gesendet",
    "Refused": "Abgelehnt",
    "Not sent": "Nicht gesendet",
    "Sent to LIS": "An LIS gesendet",
    "Results of test %1 to %2": "Ergebnisse von Test %1 an %2",
    "Sent: %1    Refused: %2    Not sent: %3": "Gesendet: %1    Abgelehnt: %2    Nicht gesendet: %3",
    "Nothing was sent:": "Es wurde nichts gesendet:",
    "Outcome": "Ausgang",
    "Details": "Einzelheiten",
    "accepted (%1)": "angenommen (%1)",
    "Sending the results of test %1 to %2 …": "Die Ergebnisse von Test %1 werden an %2 gesendet …",
    "Language": "Sprache",
    "Laboratory system": "Laborsystem",
    "Where the results go": "Wohin die Ergebnisse gehen",
    "Into a folder the laboratory system watches (one .hl7 file per result)":
        "In einen Ordner, den das Laborsystem überwacht (eine .hl7-Datei je Ergebnis)",
    "To the laboratory system over the network (HL7 over MLLP/TCP)":
        "Über das Netzwerk an das Laborsystem (HL7 über MLLP/TCP)",
    "Folder:": "Ordner:",
    "Browse…": "Durchsuchen…",
    "Host:": "Host:",
    "Port:": "Port:",
    "Time-out (seconds):": "Zeitlimit (Sekunden):",
    "Message header": "Nachrichtenkopf",
    "Sending application:": "Sendende Anwendung:",
    "Sending facility:": "Sendende Einrichtung:",
    "Receiving application:": "Empfangende Anwendung:",
    "Receiving facility:": "Empfangende Einrichtung:",
    "Codes of the laboratory": "Codes des Labors",
    "Code": "Code",
    "Text": "Text",
    "Coding system": "Codesystem",
    "Test (universal service ID)": "Test (Universal Service ID)",
    "Interpretation": "Interpretation",
    "Result POSITIVE": "Ergebnis POSITIVE",
    "Result NEGATIVE": "Ergebnis NEGATIVE",
    "Result INDETERMINATE": "Ergebnis INDETERMINATE",
    "The folder \"%1\" does not exist.": "Der Ordner \"%1\" existiert nicht.",
    "The sending application names Tavrin to the laboratory system; it cannot be empty.":
        "Die sendende Anwendung nennt dem Laborsystem Tavrin; sie darf nicht leer sein.",
    "The code and the coding system of \"%1\" cannot be empty.":
        "Code und Codesystem von \"%1\" dürfen nicht leer sein.",
    "Send to &LIS": "An &LIS senden",
    # What a screen reader hears: the plate grid's wells and the results tables.
    "%1, no plate": "%1, keine Platte",
    "%1, not on the plate": "%1, nicht auf der Platte",
    "no value": "kein Wert",
    "value %1": "Wert %1",
    "%1, standard %2, %3": "%1, Standard %2, %3",
    "Nil tube": "Nil-Röhrchen",
    "TB Antigen tube": "TB-Antigen-Röhrchen",
    "Mitogen tube": "Mitogen-Röhrchen",
    "subject %1, no ID": "Proband %1, keine ID",
    "subject %1, ID %2": "Proband %1, ID %2",
    "%1, %2, %3, %4": "%1, %2, %3, %4",
    "%1, empty, %2": "%1, leer, %2",
    "Results, two-tube kit": "Ergebnisse, Kit mit zwei Röhrchen",
    "Results, three-tube kit": "Ergebnisse, Kit mit drei Röhrchen",
    "One row per subject: its ID, each tube in IU/mL, the differences to Nil and the result. The arrow keys move from cell to cell.":
        "Eine Zeile je Proband: die ID, jedes Röhrchen in IU/mL, die Differenzen zu Nil und das Ergebnis. Die Pfeiltasten gehen von Zelle zu Zelle.",
    "%1: %2": "%1: %2",
    "S1 to S4: concentration, mean OD, CV and the QC result, Pass or Fail, of each standard.":
        "S1 bis S4: Konzentration, mittlere OD, VK und das QC-Ergebnis, Pass oder Fail, jedes Standards.",
    "Standard curve": "Standardkurve",
    "The means of S1 to S3 against their concentrations on log scales, with the fitted line.":
        "Die Mittelwerte von S1 bis S3 gegen ihre Konzentrationen auf logarithmischen Skalen, mit der angepassten Geraden.",
    "%1, %2: %3": "%1, %2: %3",
    "Plate": "Platte",
    "The 96 wells, rows A to H and columns 1 to 12. Each well says its subject, tube and value; the arrow keys move, typing a number enters the well's value.":
        "Die 96 Wells, Zeilen A bis H und Spalten 1 bis 12. Jedes Well nennt Proband, Röhrchen und Wert; die Pfeiltasten bewegen, eine getippte Zahl wird zum Wert des Wells.",
    # The manual's window and F1.
    "The manual is not installed: %1 is missing.": "Das Handbuch ist nicht installiert: %1 fehlt.",
    "Tavrin Manual": "Tavrin-Handbuch",
    "Contents": "Inhalt",
    "Index": "Index",
    "Search": "Suche",
    "Look for a word of the index": "Ein Wort im Index suchen",
    "Look for": "Suchen nach",
    "Manual page": "Handbuchseite",
    "&Manual": "&Handbuch",
    "Opens the manual at the page of what you are working on.": "Öffnet das Handbuch auf der Seite zu dem, woran Sie gerade arbeiten.",
}


# The run history, its QC trends and the audit trail.
HISTORY_KO = {
    "%1 mean": "%1 평균", "correlation r": "상관 계수 r", "slope": "기울기",
    "Westgard %1 warning: %2, runs %3": "Westgard %1 경고: %2, 실행 %3",
    "Westgard %1 violated: %2, runs %3": "Westgard %1 위반: %2, 실행 %3",
    "Westgard %1 violated within run %2: %3": "Westgard %1 위반 (실행 %2 안에서): %3",
    "QC trend: the run is not in the history.": "QC 추세: 이 실행이 이력에 없습니다.",
    "QC trend not checked: the run has no kit batch number.": "QC 추세를 확인하지 않았습니다: 실행에 키트 배치 번호가 없습니다.",
    "QC trend: collecting the baseline of kit batch %1 (%2 of %3 valid runs).": "QC 추세: 키트 배치 %1의 기준값을 모으는 중입니다 (유효한 실행 %3개 중 %2개).",
    "QC trend: no Westgard rule broken.": "QC 추세: 위반된 Westgard 규칙이 없습니다.",
    "QC trend not checked: the history store cannot be reached. The run is kept and will be sent.": "QC 추세를 확인하지 않았습니다: 실행 이력 저장소에 연결할 수 없습니다. 실행은 보관되었다가 전송됩니다.",
    "QC trend not checked: %1": "QC 추세를 확인하지 않았습니다: %1",
    "QC trend not checked: the history store cannot be reached.": "QC 추세를 확인하지 않았습니다: 실행 이력 저장소에 연결할 수 없습니다.",
    "Name the PostgreSQL database.": "PostgreSQL 데이터베이스 이름을 입력하십시오.",
    "The port must be a number from 1 to 65535.": "포트는 1에서 65535 사이의 숫자여야 합니다.",
    "\"%1\" is not a setting of the form key=value.": "\"%1\"은(는) key=value 형식의 설정이 아닙니다.",
    "Tavrin stores no password: give it in a .pgpass file or a service file instead.": "Tavrin은 암호를 저장하지 않습니다. 암호는 .pgpass 파일이나 서비스 파일에 지정하십시오.",
    "\"%1\" is not a connection setting Tavrin passes on.": "\"%1\"은(는) Tavrin이 전달하는 연결 설정이 아닙니다.",
    "The PostgreSQL driver of Qt is not installed (Debian: libqt6sql6-psql).": "Qt의 PostgreSQL 드라이버가 설치되어 있지 않습니다 (Debian: libqt6sql6-psql).",
    "The SQLite driver of Qt is not installed (Debian: libqt6sql6-sqlite).": "Qt의 SQLite 드라이버가 설치되어 있지 않습니다 (Debian: libqt6sql6-sqlite).",
    "The folder of the history file %1 cannot be made.": "이력 파일 %1의 폴더를 만들 수 없습니다.",
    "The history store cannot be opened": "실행 이력 저장소를 열 수 없습니다",
    "The history file cannot be shared": "이력 파일을 공유할 수 없습니다",
    "it does not take write-ahead logging": "선행 기록(WAL) 방식을 사용할 수 없습니다",
    "The history store is not open.": "실행 이력 저장소가 열려 있지 않습니다.",
    "The history store refused a statement": "실행 이력 저장소가 명령을 거부했습니다",
    "The history store could not be read or written": "실행 이력 저장소를 읽거나 쓸 수 없습니다",
    "The history store %1 was made by a newer Tavrin (schema %2; this one knows %3). Nothing was written to it.": "실행 이력 저장소 %1은(는) 더 새로운 Tavrin이 만들었습니다 (스키마 %2, 이 버전은 %3까지 압니다). 아무것도 기록하지 않았습니다.",
    "The history store did not number the run": "실행 이력 저장소가 실행 번호를 매기지 않았습니다",
    "The history holds no run %1.": "이력에 실행 %1이(가) 없습니다.",
    "A target needs a mean and an SD above zero.": "목표값에는 평균과 0보다 큰 SD가 필요합니다.",
    "The audit trail has lost its head entry": "감사 추적의 마지막 연결 항목이 없어졌습니다",
    "entry %1 is missing: the chain goes on at entry %2": "항목 %1이(가) 없습니다: 체인이 항목 %2에서 이어집니다",
    "entry %1 appears out of order": "항목 %1의 순서가 맞지 않습니다",
    "entry %1 does not follow the entry before it: that entry was changed or removed": "항목 %1이(가) 앞 항목과 이어지지 않습니다: 앞 항목이 변경되었거나 삭제되었습니다",
    "entry %1 was changed after it was recorded": "항목 %1이(가) 기록된 뒤에 변경되었습니다",
    "the chain's head entry is missing": "체인의 마지막 연결 항목이 없습니다",
    "the chain ends at entry %1, but %2 entries were written: the last ones were removed": "체인은 항목 %1에서 끝나지만 %2개의 항목이 기록되었습니다: 마지막 항목들이 삭제되었습니다",
    "the chain's head does not match its last entry %1": "체인의 마지막 연결이 마지막 항목 %1과(와) 맞지 않습니다",
    "Run history offline – kept locally": "실행 이력 연결 끊김 – 이 컴퓨터에 보관 중",
    "The run history cannot be reached:\n%1\n\nTavrin keeps working. Runs and audit entries are kept on this computer and sent when the history is back.": "실행 이력에 연결할 수 없습니다:\n%1\n\nTavrin은 계속 작동합니다. 실행과 감사 항목은 이 컴퓨터에 보관되었다가 이력에 다시 연결되면 전송됩니다.",
    "The run history is back; %1 kept entries were sent.": "실행 이력에 다시 연결되었습니다. 보관된 항목 %1개를 전송했습니다.",
    "QC trend: checking…": "QC 추세: 확인 중…",
    "Run &History...": "실행 이력(&H)...",
    "The runs calculated so far, their QC trends and the audit trail.": "지금까지 계산한 실행, QC 추세와 감사 추적입니다.",
    "QC &Trends...": "QC 추세(&T)...",
    "Levey-Jennings charts of the standards per kit batch.": "키트 배치별 표준물질의 Levey-Jennings 차트입니다.",
    "Run date": "검사 일자", "Run number": "검사 번호", "Kit batch": "키트 배치", "Kit": "키트",
    "Subjects": "피검자", "QC trend": "QC 추세", "Calculated": "계산 시각", "By": "작업자",
    "Time": "시각", "User": "사용자", "Machine": "컴퓨터", "Event": "이벤트", "Details": "내용",
    "Any": "전체", "Valid runs": "유효한 실행", "Invalid runs": "유효하지 않은 실행",
    "With a POSITIVE subject": "POSITIVE 피검자 포함", "With an INDETERMINATE subject": "INDETERMINATE 피검자 포함",
    "With a QC trend rule broken": "QC 추세 규칙 위반",
    "Export the runs": "실행 내보내기", "Run History": "실행 이력", "Runs": "실행", "QC Trends": "QC 추세",
    "Audit Trail": "감사 추적", "History: %1": "이력: %1", "From": "시작", "To": "끝",
    "Kit batch:": "키트 배치:", "Operator:": "검사자:", "Result:": "결과:",
    "&Open Test": "검사 열기(&O)", "&Export CSV...": "CSV 내보내기(&E)...", "&Refresh": "새로 고침(&R)",
    "Target mean": "목표 평균", "&Set Targets by Hand": "목표값 직접 지정(&S)", "Use the &Baseline": "기준 실행 사용(&B)",
    "Only the current test": "현재 검사만", "&Verify Chain": "체인 검증(&V)",
    "The run history cannot be read: %1": "실행 이력을 읽을 수 없습니다: %1",
    "Valid": "유효", "Invalid: %1": "무효: %1", "%1 (%2 positive)": "%1 (양성 %2)",
    "This run was calculated from a test that had not been saved; there is no file to open.": "이 실행은 저장되지 않은 검사로 계산되었으므로 열 파일이 없습니다.",
    "The test file of this run is no longer there:\n%1": "이 실행의 검사 파일이 더 이상 없습니다:\n%1",
    "The file has changed since this run was calculated from it:\n%1\n\nOpen it anyway?": "이 실행을 계산한 뒤에 파일이 바뀌었습니다:\n%1\n\n그래도 여시겠습니까?",
    "by hand": "직접 지정", "first %1 runs": "처음 %1개 실행", "%1 of %2 runs": "실행 %2개 중 %1개",
    "No run with a kit batch number has been recorded yet.": "키트 배치 번호가 있는 실행이 아직 기록되지 않았습니다.",
    "%1 runs; targets from the first %2 valid runs of the batch unless set by hand.": "실행 %1개. 목표값은 직접 지정하지 않으면 배치의 처음 유효한 실행 %2개에서 정합니다.",
    "%1: target %2, SD %3": "%1: 목표 %2, SD %3", "Run": "실행",
    "%1: give the target mean and an SD above zero as numbers.": "%1: 목표 평균과 0보다 큰 SD를 숫자로 입력하십시오.",
    "The audit trail is intact: %1 entries.": "감사 추적이 온전합니다: 항목 %1개.",
    "The audit trail is broken at entry %1: %2": "감사 추적이 항목 %1에서 끊어졌습니다: %2",
    "Run history": "실행 이력", "Where the run history is kept": "실행 이력을 보관할 곳",
    "… and %1 more; see Run History, QC Trends.": "… 외 %1개 더 있음. 실행 이력의 QC 추세를 보십시오.", "On this computer": "이 컴퓨터에",
    "In the lab's shared PostgreSQL database": "검사실이 공유하는 PostgreSQL 데이터베이스에",
    "Host:": "호스트:", "Port:": "포트:", "Database:": "데이터베이스:", "User:": "사용자:",
    "Connection settings:": "연결 설정:", "QC targets from the first valid runs of a batch:": "배치의 처음 유효한 실행에서 정하는 QC 목표값:",
    "Tavrin stores no password: PostgreSQL takes it from the user's .pgpass file or a service file. TLS settings (sslmode, sslrootcert, ...) are passed on as entered.": "Tavrin은 암호를 저장하지 않습니다. PostgreSQL이 사용자의 .pgpass 파일이나 서비스 파일에서 암호를 읽습니다. TLS 설정(sslmode, sslrootcert, ...)은 입력한 그대로 전달됩니다.",
    "&Test Connection": "연결 시험(&T)", "Connected; the history's schema is version %1.": "연결되었습니다. 이력 스키마 버전은 %1입니다.",
    "QC trend across runs (Westgard rules)": "실행 간 QC 추세 (Westgard 규칙)",
}
HISTORY_DE = {
    "%1 mean": "%1-Mittelwert", "correlation r": "Korrelation r", "slope": "Steigung",
    "Westgard %1 warning: %2, runs %3": "Westgard %1 Warnung: %2, Läufe %3",
    "Westgard %1 violated: %2, runs %3": "Westgard %1 verletzt: %2, Läufe %3",
    "Westgard %1 violated within run %2: %3": "Westgard %1 verletzt im Lauf %2: %3",
    "QC trend: the run is not in the history.": "QC-Trend: Der Lauf ist nicht im Verlauf.",
    "QC trend not checked: the run has no kit batch number.": "QC-Trend nicht geprüft: Der Lauf hat keine Kit-Chargennummer.",
    "QC trend: collecting the baseline of kit batch %1 (%2 of %3 valid runs).": "QC-Trend: Die Basis der Kit-Charge %1 wird gesammelt (%2 von %3 gültigen Läufen).",
    "QC trend: no Westgard rule broken.": "QC-Trend: Keine Westgard-Regel verletzt.",
    "QC trend not checked: the history store cannot be reached. The run is kept and will be sent.": "QC-Trend nicht geprüft: Der Laufverlauf ist nicht erreichbar. Der Lauf wird aufbewahrt und später gesendet.",
    "QC trend not checked: %1": "QC-Trend nicht geprüft: %1",
    "QC trend not checked: the history store cannot be reached.": "QC-Trend nicht geprüft: Der Laufverlauf ist nicht erreichbar.",
    "Name the PostgreSQL database.": "Geben Sie die PostgreSQL-Datenbank an.",
    "The port must be a number from 1 to 65535.": "Der Port muss eine Zahl von 1 bis 65535 sein.",
    "\"%1\" is not a setting of the form key=value.": "\"%1\" ist keine Einstellung der Form Schlüssel=Wert.",
    "Tavrin stores no password: give it in a .pgpass file or a service file instead.": "Tavrin speichert kein Passwort: Geben Sie es stattdessen in einer .pgpass-Datei oder einer Service-Datei an.",
    "\"%1\" is not a connection setting Tavrin passes on.": "\"%1\" ist keine Verbindungseinstellung, die Tavrin weitergibt.",
    "The PostgreSQL driver of Qt is not installed (Debian: libqt6sql6-psql).": "Der PostgreSQL-Treiber von Qt ist nicht installiert (Debian: libqt6sql6-psql).",
    "The SQLite driver of Qt is not installed (Debian: libqt6sql6-sqlite).": "Der SQLite-Treiber von Qt ist nicht installiert (Debian: libqt6sql6-sqlite).",
    "The folder of the history file %1 cannot be made.": "Der Ordner der Verlaufsdatei %1 kann nicht angelegt werden.",
    "The history store cannot be opened": "Der Laufverlauf kann nicht geöffnet werden",
    "The history file cannot be shared": "Die Verlaufsdatei kann nicht geteilt werden",
    "it does not take write-ahead logging": "sie unterstützt kein Write-Ahead-Logging",
    "The history store is not open.": "Der Laufverlauf ist nicht geöffnet.",
    "The history store refused a statement": "Der Laufverlauf hat eine Anweisung abgelehnt",
    "The history store could not be read or written": "Der Laufverlauf konnte nicht gelesen oder geschrieben werden",
    "The history store %1 was made by a newer Tavrin (schema %2; this one knows %3). Nothing was written to it.": "Der Laufverlauf %1 stammt von einem neueren Tavrin (Schema %2; dieses kennt %3). Es wurde nichts hineingeschrieben.",
    "The history store did not number the run": "Der Laufverlauf hat dem Lauf keine Nummer gegeben",
    "The history holds no run %1.": "Der Verlauf enthält keinen Lauf %1.",
    "A target needs a mean and an SD above zero.": "Ein Zielwert braucht einen Mittelwert und eine SD über null.",
    "The audit trail has lost its head entry": "Dem Audit-Trail fehlt sein Kopfeintrag",
    "entry %1 is missing: the chain goes on at entry %2": "Eintrag %1 fehlt: Die Kette geht bei Eintrag %2 weiter",
    "entry %1 appears out of order": "Eintrag %1 steht außer der Reihe",
    "entry %1 does not follow the entry before it: that entry was changed or removed": "Eintrag %1 schließt nicht an den vorigen an: Dieser wurde geändert oder entfernt",
    "entry %1 was changed after it was recorded": "Eintrag %1 wurde nach der Aufzeichnung geändert",
    "the chain's head entry is missing": "der Kopfeintrag der Kette fehlt",
    "the chain ends at entry %1, but %2 entries were written: the last ones were removed": "die Kette endet bei Eintrag %1, geschrieben wurden aber %2 Einträge: die letzten wurden entfernt",
    "the chain's head does not match its last entry %1": "der Kopf der Kette passt nicht zu ihrem letzten Eintrag %1",
    "Run history offline – kept locally": "Laufverlauf offline – lokal aufbewahrt",
    "The run history cannot be reached:\n%1\n\nTavrin keeps working. Runs and audit entries are kept on this computer and sent when the history is back.": "Der Laufverlauf ist nicht erreichbar:\n%1\n\nTavrin arbeitet weiter. Läufe und Audit-Einträge werden auf diesem Computer aufbewahrt und gesendet, sobald der Verlauf wieder erreichbar ist.",
    "The run history is back; %1 kept entries were sent.": "Der Laufverlauf ist wieder erreichbar; %1 aufbewahrte Einträge wurden gesendet.",
    "QC trend: checking…": "QC-Trend: wird geprüft…",
    "Run &History...": "Lauf&verlauf...",
    "The runs calculated so far, their QC trends and the audit trail.": "Die bisher berechneten Läufe, ihre QC-Trends und der Audit-Trail.",
    "QC &Trends...": "QC-&Trends...",
    "Levey-Jennings charts of the standards per kit batch.": "Levey-Jennings-Diagramme der Standards je Kit-Charge.",
    "Run date": "Testdatum", "Run number": "Laufnummer", "Kit batch": "Kit-Charge", "Kit": "Kit",
    "Subjects": "Probanden", "QC trend": "QC-Trend", "Calculated": "Berechnet", "By": "Von",
    "Time": "Zeit", "User": "Benutzer", "Machine": "Rechner", "Event": "Ereignis", "Details": "Einzelheiten",
    "Any": "Alle", "Valid runs": "Gültige Läufe", "Invalid runs": "Ungültige Läufe",
    "With a POSITIVE subject": "Mit POSITIVEM Probanden", "With an INDETERMINATE subject": "Mit UNBESTIMMTEM Probanden",
    "With a QC trend rule broken": "Mit verletzter QC-Trendregel",
    "Export the runs": "Läufe exportieren", "Run History": "Laufverlauf", "Runs": "Läufe", "QC Trends": "QC-Trends",
    "Audit Trail": "Audit-Trail", "History: %1": "Verlauf: %1", "From": "Von", "To": "Bis",
    "Kit batch:": "Kit-Charge:", "Operator:": "Bediener:", "Result:": "Ergebnis:",
    "&Open Test": "Test ö&ffnen", "&Export CSV...": "CSV &exportieren...", "&Refresh": "&Aktualisieren",
    "Target mean": "Zielmittelwert", "&Set Targets by Hand": "Zielwerte von &Hand setzen", "Use the &Baseline": "&Basis verwenden",
    "Only the current test": "Nur der aktuelle Test", "&Verify Chain": "Kette &prüfen",
    "The run history cannot be read: %1": "Der Laufverlauf kann nicht gelesen werden: %1",
    "Valid": "Gültig", "Invalid: %1": "Ungültig: %1", "%1 (%2 positive)": "%1 (%2 positiv)",
    "This run was calculated from a test that had not been saved; there is no file to open.": "Dieser Lauf wurde aus einem ungespeicherten Test berechnet; es gibt keine Datei zu öffnen.",
    "The test file of this run is no longer there:\n%1": "Die Testdatei dieses Laufs ist nicht mehr vorhanden:\n%1",
    "The file has changed since this run was calculated from it:\n%1\n\nOpen it anyway?": "Die Datei hat sich geändert, seit dieser Lauf aus ihr berechnet wurde:\n%1\n\nTrotzdem öffnen?",
    "by hand": "von Hand", "first %1 runs": "erste %1 Läufe", "%1 of %2 runs": "%1 von %2 Läufen",
    "No run with a kit batch number has been recorded yet.": "Es wurde noch kein Lauf mit Kit-Chargennummer aufgezeichnet.",
    "%1 runs; targets from the first %2 valid runs of the batch unless set by hand.": "%1 Läufe; Zielwerte aus den ersten %2 gültigen Läufen der Charge, sofern nicht von Hand gesetzt.",
    "%1: target %2, SD %3": "%1: Ziel %2, SD %3", "Run": "Lauf",
    "%1: give the target mean and an SD above zero as numbers.": "%1: Geben Sie den Zielmittelwert und eine SD über null als Zahlen an.",
    "The audit trail is intact: %1 entries.": "Der Audit-Trail ist unversehrt: %1 Einträge.",
    "The audit trail is broken at entry %1: %2": "Der Audit-Trail ist bei Eintrag %1 unterbrochen: %2",
    "Run history": "Laufverlauf", "Where the run history is kept": "Wo der Laufverlauf aufbewahrt wird",
    "… and %1 more; see Run History, QC Trends.": "… und %1 weitere; siehe Laufverlauf, QC-Trends.", "On this computer": "Auf diesem Computer",
    "In the lab's shared PostgreSQL database": "In der gemeinsamen PostgreSQL-Datenbank des Labors",
    "Host:": "Host:", "Port:": "Port:", "Database:": "Datenbank:", "User:": "Benutzer:",
    "Connection settings:": "Verbindungseinstellungen:", "QC targets from the first valid runs of a batch:": "QC-Zielwerte aus den ersten gültigen Läufen einer Charge:",
    "Tavrin stores no password: PostgreSQL takes it from the user's .pgpass file or a service file. TLS settings (sslmode, sslrootcert, ...) are passed on as entered.": "Tavrin speichert kein Passwort: PostgreSQL liest es aus der .pgpass-Datei des Benutzers oder einer Service-Datei. TLS-Einstellungen (sslmode, sslrootcert, ...) werden wie eingegeben weitergegeben.",
    "&Test Connection": "Verbindung &testen", "Connected; the history's schema is version %1.": "Verbunden; das Schema des Verlaufs hat Version %1.",
    "QC trend across runs (Westgard rules)": "QC-Trend über die Läufe (Westgard-Regeln)",
}
SAME |= {"r", "#", "SD", "QC"}
for _table, _new in ((KO, HISTORY_KO), (DE, HISTORY_DE)):
    for _source, _translation in _new.items():
        _table.setdefault(_source, _translation)

TABLES = {"ko_KR": KO, "de_DE": DE}


def escape(text):
    return html.escape(text, quote=False).replace("\r", "&#xd;")


def fill(path):
    language = re.search(r"tavrix_(\w+)\.ts$", path.name).group(1)
    table = TABLES.get(language)
    text = path.read_text(encoding="utf-8")
    missing = []

    def replace(match):
        source_xml = match.group(1)
        source = html.unescape(re.sub(r'<byte value="x([0-9a-fA-F]+)"/>', lambda m: chr(int(m.group(1), 16)), source_xml))
        if table is None or source in SAME:
            translation = source
        else:
            translation = table.get(source)
        if translation is None:
            missing.append(source)
            return match.group(0)
        return "<source>%s</source>\n        <translation>%s</translation>" % (source_xml, escape(translation))

    text = re.sub(r"<source>(.*?)</source>\s*<translation(?: type=\"unfinished\")?>.*?</translation>", replace, text,
                  flags=re.S)
    path.write_text(text, encoding="utf-8")
    return missing


def main():
    missing_any = False
    for path in sorted(I18N.glob("tavrix_*.ts")):
        missing = fill(path)
        for source in missing:
            missing_any = True
            print("%s: no translation for %r" % (path.name, source))
    return 1 if missing_any else 0


if __name__ == "__main__":
    sys.exit(main())
