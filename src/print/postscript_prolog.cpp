// SPDX-License-Identifier: GPL-3.0-or-later
// The two PostScript prologs: the procedures the log pages and the summary
// sheet call. Coordinates are PostScript points from the bottom left of an
// A4 page. Finnish letters are written as code page 437 octal codes, which
// the MS re-encoding maps to their glyphs.
#include "print/postscript.h"

// Two PostScript programs as raw strings, so escapes such as \204 reach the interpreter unchanged.
// In the log prolog, PrintLine adds 1 to lines and PrintJaksoErotin 0.25, and heights follow from
// it: the third line at pitch 14 is at 731 - 28 = 703. Column rules and a pending total are drawn
// at NextPage or LastPage, once the page's depth is known, so PrintSubTotal or PrintTotal must
// come before them. DF runs at the prolog's end and on each new page, setting the x positions that
// later calls use. NextPage repeats the stored heading texts; LastPage undoes everything through
// KarveloSave.
const char* const POSTSCRIPT_LOG_PROLOG = R"PS(%!PS-Adobe-2.0
%%Title: KARVELO loki
%%EndComments
/KarveloSave save def
% base new MS: a copy of base whose encoding has the code page 437 letters
/MS { exch findfont dup length dict begin
  { 1 index /FID ne { def } { pop pop } ifelse } forall
  /Encoding Encoding 256 array copy def
  Encoding 8#204 /adieresis put Encoding 8#216 /Adieresis put
  Encoding 8#224 /odieresis put Encoding 8#231 /Odieresis put
  Encoding 8#201 /udieresis put Encoding 8#232 /Udieresis put
  Encoding 8#206 /aring put Encoding 8#217 /Aring put
  currentdict end definefont pop } bind def
/cxs 7.178 def
/pitch 14 def
/lines 0 def
/page 1 def
/pages 1 def
/tw 30 def
/pending null def
/pendingTotal false def
/kilp () def /kutsu () def /pvm () def /mode () def
/kx 30 def /ux 30 def /px 400 def /mx 280 def /sx 542 def
% column CX: x of a character column
/CX { cxs mul 30 add } bind def
% title column LL: a column title; the empty title marks the right edge
/LL { CX exch dup length 0 eq { pop /tw exch def } { exch 4 add 752 moveto show } ifelse } bind def
% column width LI: a vertical rule down past the lines so far
/LI { setlinewidth CX dup 766 moveto 766 lines pitch mul 24 add sub lineto stroke } bind def
% width height box: a closed rectangle from the current point
/box { exch dup 0 rlineto exch 0 exch rlineto neg 0 rlineto closepath } bind def
% title column column GT: a group title centred over its columns on white
/GT { /gc2 exch def /gc1 exch def /gtt exch def
  FI12 setfont /gw gtt stringwidth pop def
  /gx gc1 CX gc2 CX add 2 div def
  gsave 1 setgray newpath gx gw 2 div sub 3 sub 763 moveto gw 6 add 16 box fill grestore
  gx gw 2 div sub 765 moveto gtt show } bind def
/DH { 1 setlinewidth
  newpath 29.5 766 moveto tw 0.5 add 766 lineto stroke
  newpath 29.5 746 moveto tw 0.5 add 746 lineto stroke
  (Annettu) 16 30 GT (Saatu) 30 44 GT } bind def
/DF { FI14 setfont
  30 808 moveto (Kilpailu: ) show currentpoint pop /kx exch def
  30 788 moveto (Kutsu: ) show currentpoint pop /ux exch def
  400 808 moveto (P\204iv\204m\204\204r\204: ) show currentpoint pop /px exch def
  280 788 moveto (Mode: ) show currentpoint pop /mx exch def
  (Sivu ) dup stringwidth pop 542 exch sub 788 moveto show currentpoint pop /sx exch def
  FI12 setfont
  (Aika) 0 LL (Kutsu) 5 LL (RST) 16 LL (Num) 20 LL (Ryhm\204) 24 LL
  (RST) 30 LL (Num) 34 LL (Ryhm\204) 38 LL (I) 44 LL (Bnd) 46 LL
  (Multip.) 50 LL (P.) 57 LL () 60 LL } bind def
/FF { 0 1 LI 5 1 LI 16 1 LI 20 0.25 LI 24 0.25 LI 30 1 LI 34 0.25 LI
  38 0.25 LI 44 0.25 LI 46 1 LI 50 1 LI 57 0.25 LI 60 1 LI DH } bind def
/PrintLine { FC12 setfont 33 731 lines pitch mul sub moveto show /lines lines 1 add def } bind def
/PrintJaksoErotin { gsave 0.5 setlinewidth [cxs 2 div] cxs 0.75 mul setdash
  /jy 736 pitch 4 div add lines pitch mul sub def
  newpath 30 jy moveto tw jy lineto stroke grestore
  /lines lines 0.25 add def } bind def
/PrintSubTotal { /pending exch def /pendingTotal false def } bind def
/PrintTotal { /pending exch def /pendingTotal true def } bind def
/DPT { pending null ne {
    /dy 725 lines pitch mul sub def
    FC12 setfont /dw pending stringwidth pop def
    60 CX dw sub dy moveto pending show
    FR12 setfont pendingTotal { (  \(lopputulos\)) } { (  \(v\204lisumma\)) } ifelse show
    /dx 60 CX dw sub cxs sub def /dl dw cxs 1.2 mul add def
    0.5 setlinewidth
    newpath dx dy pitch add 1 sub moveto dl 0 rlineto stroke
    pendingTotal { newpath dx dy pitch add 3 sub moveto dl 0 rlineto stroke } if
    /pending null def } if } bind def
/PrintKilp { /kilp exch def kx 808 moveto kilp show } bind def
/PrintKutsu { /kutsu exch def ux 788 moveto kutsu show } bind def
/PrintPvm { /pvm exch def px 808 moveto pvm show } bind def
/PrintMode { /mode exch def mx 788 moveto mode show } bind def
/Pages { /pages exch def } bind def
/PrintSivu { sx 788 moveto page 12 string cvs show (/) show pages 12 string cvs show } bind def
/SHF { FR14 setfont } bind def
/SetMainFont { FC12 setfont } bind def
/NextPage { FF DPT showpage DF /page page 1 add def /lines 0 def SHF
  kx 808 moveto kilp show ux 788 moveto kutsu show
  px 808 moveto pvm show mx 788 moveto mode show
  PrintSivu SetMainFont } bind def
/LastPage { FF DPT showpage KarveloSave restore } bind def
/SetLinePitch { /pitch exch def } bind def
/Times-Roman /KTR MS /Times-Italic /KTI MS /Courier /KCO MS
/FR14 /KTR findfont 14 scalefont def
/FR12 /KTR findfont 12 scalefont def
% the page heading's italics are 12 point under both names
/FI14 /KTI findfont 12 scalefont def
/FI12 /KTI findfont 12 scalefont def
/FC12 /KCO findfont 12 scalefont def
DF
SHF
)PS";

// Call order matters here. PrintPvm writes at the point PrintKilp leaves. SetPrintTable leaves an
// array open on the stack; the caller pushes row arrays and PrintTable closes it, with code 2
// giving a 1-point rule and others 0.25. PrintScore takes points, operator, multiplier and score,
// in that order. DT sets cy to the table's bottom and re to its right edge, 295 + 171 = 466. With
// five rows cy is 560 - 110 = 450, and PrintScore moves it to 450 - 20 - 24 - 72 = 334. The radio,
// power, aerial and remark lines and FinishPage hang from that cy, so they come after.
const char* const POSTSCRIPT_SUMMARY_PROLOG = R"PS(%!PS-Adobe-2.0
%%Title: KARVELO yhteenveto
%%EndComments
/KarveloSave save def
/MS { exch findfont dup length dict begin
  { 1 index /FID ne { def } { pop pop } ifelse } forall
  /Encoding Encoding 256 array copy def
  Encoding 8#204 /adieresis put Encoding 8#216 /Adieresis put
  Encoding 8#224 /odieresis put Encoding 8#231 /Odieresis put
  Encoding 8#201 /udieresis put Encoding 8#232 /Udieresis put
  Encoding 8#206 /aring put Encoding 8#217 /Aring put
  currentdict end definefont pop } bind def
/re 466 def
/cy 400 def
/codes [1 2 1] def
/sp () def /so () def /sm () def /ss () def
% text x y CT: centred on x
/CT { moveto dup stringwidth pop 2 div neg 0 rmoveto show } bind def
% text x y RJT: ending at x
/RJT { moveto dup stringwidth pop neg 0 rmoveto show } bind def
% value label xend y LV: an italic label ending at xend, the value after it
/LV { /ly exch def /lx exch def
  FI12 setfont dup stringwidth pop lx exch sub ly moveto show FR12 setfont show } bind def
/box { exch dup 0 rlineto exch 0 exch rlineto neg 0 rlineto closepath } bind def
% rows hwidths cwidths vwidths topy DT: the table centred on x = 295
/DT { /ty exch def /tvw exch def /tcw exch def /thw exch def /trows exch def
  /tsum 0 tcw { add } forall def
  /tl 295 tsum 2 div sub def /re tl tsum add def
  /tb ty trows length 22 mul sub def
  0 1 trows length { /ti exch def
    ti thw length lt { thw ti get } { 0.25 } ifelse setlinewidth
    newpath tl ty ti 22 mul sub moveto re ty ti 22 mul sub lineto stroke } for
  /tx tl def
  0 1 tcw length { /ti exch def
    ti tvw length lt { tvw ti get } { 0.25 } ifelse setlinewidth
    newpath tx ty moveto tx tb lineto stroke
    ti tcw length lt { /tx tx tcw ti get add def } if } for
  FR12 setfont
  0 1 trows length 1 sub { /ti exch def /trow trows ti get def /tx tl def
    0 1 trow length 1 sub { /tj exch def
      tj tcw length lt { /tx tx tcw tj get add def
        trow tj get tx 8 sub ty ti 22 mul sub 17 sub RJT } if } for } for
  tl tb moveto /cy tb def } bind def
% y DS: the score boxes, the points, the operator and the score
/DS { /sy exch def 1 setlinewidth
  newpath re 64 sub sy 26 sub moveto 64 26 box stroke
  newpath re 62 sub sy 24 sub moveto 60 22 box stroke
  newpath re 154 sub sy 24 sub moveto 60 22 box stroke
  newpath re 244 sub sy 24 sub moveto 60 22 box stroke
  FR14 setfont
  ss re 10 sub sy 16 sub RJT
  re 83 sub sy 16 sub moveto (=) show
  sm re 102 sub sy 16 sub RJT
  re 173 sub sy 16 sub moveto so show
  sp re 192 sub sy 16 sub RJT
  (LOPPUTULOS:) re 268 sub sy 16 sub RJT
  /cy sy 24 sub def } bind def
/PrintKilp { FR14 setfont 295 725 CT 70 695 moveto } bind def
/PrintPvm { FI14 setfont (P\204iv\204m\204\204r\204: ) show FR14 setfont show } bind def
/PrintMode { 440 695 moveto FI14 setfont (Mode: ) show FR14 setfont show } bind def
/PrintKutsu { (Kutsu: ) 130 650 LV } bind def
/PrintLuokka { (Kilpailuluokka: ) 350 650 LV } bind def
/PrintNimi { (Nimi: ) 130 632 LV } bind def
/PrintOsoite1 { (Osoite: ) 130 614 LV } bind def
/PrintOsoite2 { FR12 setfont 130 596 moveto show } bind def
/PrintOsoite3 { FR12 setfont 130 578 moveto show } bind def
/SetPrintTable { /codes exch def
  [ [(Bandi) (Netto QSO) (Dupe QSO) (QSO pisteet) (Kertoimet)] } bind def
/PrintTable { ] [ codes { 2 eq { 1 } { 0.25 } ifelse } forall ]
  [54 72 72 72 72] [0.25 1 0.25 0.25 0.25 0.25] 560 DT } bind def
/PrintScore { /ss exch def /sm exch def /so exch def /sp exch def
  cy 20 sub DS /cy cy 72 sub def } bind def
/PrintRadio { (Radio\(t\): ) 130 cy LV } bind def
/PrintTeho { 400 cy moveto FI12 setfont (Teho: ) show FR12 setfont show ( W) show } bind def
/PrintAntenni { (Antenni\(t\): ) 130 cy 18 sub LV } bind def
/PrintHuom1 { (Huomautuksia: ) 130 cy 36 sub LV } bind def
/PrintHuom2 { FR12 setfont 130 cy 54 sub moveto show } bind def
/PrintHuom3 { FR12 setfont 130 cy 72 sub moveto show } bind def
/FinishPage { /fy cy 136 sub def FR12 setfont
  50 fy moveto (This is to certify that I have operated within the limitations of my license and fully observed the rules) show
  50 fy 14 sub moveto (and regulations of this contest.) show
  0.25 setlinewidth
  (P\204iv\204ys: ) 295 fy 60 sub RJT newpath 295 fy 60 sub moveto 250 0 rlineto stroke
  (Allekirjoitus: ) 295 fy 96 sub RJT newpath 295 fy 96 sub moveto 250 0 rlineto stroke
  showpage KarveloSave restore } bind def
/Times-Roman /KTR MS /Times-Italic /KTI MS
/FR12 /KTR findfont 12 scalefont def
/FR14 /KTR findfont 14 scalefont def
/FR20 /KTR findfont 20 scalefont def
/FI12 /KTI findfont 12 scalefont def
/FI14 /KTI findfont 14 scalefont def
FR20 setfont (Yhteenveto) 295 750 CT
)PS";
