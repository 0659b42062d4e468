; The six kinds of data QLX reads open in it from Explorer. Its own kinds (.LX5, .LV1, .KZD, .YS)
; open in QLX on a double click; .DAT and .TXT belong to many programs, so QLX is offered for them
; under "Open with" and the user's choice stays as it was.
!macro QLXDataType extension progid description own
  WriteRegStr SHCTX "Software\Classes\${progid}" "" "${description}"
  WriteRegStr SHCTX "Software\Classes\${progid}\DefaultIcon" "" "$INSTDIR\qlx-gui.exe,0"
  WriteRegStr SHCTX "Software\Classes\${progid}\shell\open\command" "" "$\"$INSTDIR\qlx-gui.exe$\" $\"%1$\""
  WriteRegStr SHCTX "Software\Classes\${extension}\OpenWithProgids" "${progid}" ""
  !if ${own} == 1
    WriteRegStr SHCTX "Software\Classes\${extension}" "" "${progid}"
  !endif
!macroend
!insertmacro QLXDataType ".lx5" "QLX.StationData" "全站仪数据" 1
!insertmacro QLXDataType ".lv1" "QLX.LevelData" "电子水准仪数据" 1
!insertmacro QLXDataType ".kzd" "QLX.ControlPoints" "控制点文件" 1
!insertmacro QLXDataType ".ys" "QLX.RawObservations" "原始观测数据文件" 1
!insertmacro QLXDataType ".dat" "QLX.Cass" "南方CASS坐标文件" 0
!insertmacro QLXDataType ".txt" "QLX.Text" "文本文件" 0
System::Call "shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)"
