<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>zadavivi</name>
    <message>
        <source>usage</source>
        <translation>使い方: zadavivi [-h | --help] [-V | --version]
フロッピーディスクと MO ディスクのラベルを作って印刷するソフト（フロッピーラベル印刷ソフト VYL Raziza）です。
オプションなしで起動するとウィンドウが開きます。ラベルと設定は
$XDG_CONFIG_HOME/ZADAVIVI.INI（~/.config/ZADAVIVI.INI）に保存されます。ほかの引数は無視します。

  -h, --help     この説明を表示する
  -V, --version  バージョンを表示する

プリンタや PDF、SVG、PNG へのまとめての印刷: zadavivi-print --help
</translation>
    </message>
</context>
<context>
    <name>zadavivi-print</name>
    <message>
        <source>usage</source>
        <translation>使い方: zadavivi-print [オプション]... (-o ファイル | -p プリンタ名)
タイトルのラベルをプログラムと同じ描き方で印刷します。設定ファイルには何も書き込みません。

      --profile ファイル  プログラムの設定ファイルの代わりにこのファイルを読む（"-": 標準入力）
  -t, --title 名前       このタイトルを現在のタイトルとして印刷する（"CurTitle" は変えない）
      --pages 最初[-最後] 印刷するページ（既定: 1 からタイトルの "MaxPage" まで）
      --view             メインウィンドウの表示を描く: シート 1 枚、画面のシリアル番号
      --guides           --view と一緒に: 項目入力中のように、ラベル 1 枚と補助線
  -o, --output ファイル  ファイル.pdf（全ページ）、ファイル.svg またはファイル.png（1 ページ 1 ファイル、
                         2 ページ以上なら拡張子の前に "-N"）に書く;
                         "-": PDF を標準出力に出す
      --paper 大きさ     ファイルの用紙: A4（既定）、B5 または Letter
      --dpi N            PNG ファイルの解像度（既定 300）
  -p, --printer 名前     この CUPS プリンタに 1 つのジョブとして送る（"default": 既定のプリンタ）;
                         設定ファイルにそのプリンタの位置補正があれば補正して印刷する
      --calibration-page タイトルの代わりに補正ページを印刷する（補正はしない）
      --calibration 名前 --output と一緒に: プリンタ「名前」が印刷するとおりにファイルを描く:
                         その印刷可能範囲の角から、その位置補正を通して
  -h, --help             この説明を表示する
  -V, --version          バージョンを表示する

--profile がないときはプログラムの設定ファイルを読みます。まだないときは、プログラムが初めて
起動したときに表示する既定のシートを印刷します。

終了ステータス: すべて書けた・送れたとき 0、設定ファイル、フォント、出力先またはプリンタで
失敗したとき 1、使い方の誤りのとき 2。
</translation>
    </message>
</context>
</TS>
