#!/usr/bin/env bash
# Writes saved_form.json, the main window's seventeen LED controls as a form
# keeps them: each control is configured through its properties by the orvled
# tool at its size on the form, and the bag the control saves is stored with
# its name, index, parent and position (twips, 15 a pixel). Keys are kept in
# lower case, as the form designer writes them.
#
# usage: src/demo/make_saved_form.sh [path/to/orvled]   (from the repository root)
set -euo pipefail
tool=${1:-build-dev/src/tools/orvled}
out=src/demo/saved_form.json
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

entries=()

# control NAME INDEX PARENT LEFT TOP WIDTH HEIGHT -- SETTINGS...
control() {
    local name=$1 index=$2 parent=$3 left=$4 top=$5 width=$6 height=$7
    shift 8
    local sets=()
    for s in "$@"; do sets+=(--set "$s"); done
    local bag="$work/$name$index.json"
    "$tool" render --size "$((width / 15))x$((height / 15))" "${sets[@]}" \
        --out "$work/$name$index.png" --save-bag "$bag"
    entries+=("$(jq -c --arg name "$name" --argjson index "$index" --arg parent "$parent" \
        --argjson left "$left" --argjson top "$top" --argjson width "$width" --argjson height "$height" \
        '{name: $name, index: $index, parent: $parent, left: $left, top: $top, width: $width,
          height: $height, bag: with_entries(.key |= ascii_downcase)}' "$bag")")
}

# The three extra ellipse styles (green, yellow, blue) several rows share.
setS=(StyleNum=4
      StyleID=1 StyleShape=0 StyleOnColor='&HFF00' StyleOffColor='&H6400'
      StyleID=2 StyleShape=0 StyleOnColor='&HFFFF' StyleOffColor='&H6464'
      StyleID=3 StyleShape=0 StyleOnColor='&HFF0000' StyleOffColor='&H640000'
      StyleID=0)
songti=(FontID=0 Font.Name=宋体 Font.Size=9 Font.Bold=False Font.Charset=134)
binaryRow=(Orientation=0 Direction=1 SizeMode=2 PosX=0 LedSeparation=2 ValueMode=1
           InLineStyle=1 OutLineStyle=1)

control DLed1 -1 Frame3 240 270 5880 555 -- "${binaryRow[@]}" LedNum=32 Value=-100 \
    "${setS[@]}" StyleShape=1 StyleOffColor='&H64' "${songti[@]}"
control DLed4 -1 Frame3 240 870 5880 555 -- "${binaryRow[@]}" LedNum=21 Value=10 \
    "${setS[@]}" StyleShape=0 StyleOnColor='&HFFFF' StyleOffColor='&H64' "${songti[@]}"
control DLed5 -1 Frame3 240 1470 5880 555 -- "${binaryRow[@]}" LedNum=19 Value=100 \
    "${setS[@]}" StyleShape=2 StyleOnColor='&HFF00' StyleOffColor='&H64' "${songti[@]}"

letters=(A B C D E F)
for i in 0 1 2 3 4 5; do
    control ledVolume "$i" LED $((420 + 270 * i)) 570 270 1620 -- \
        Orientation=1 Direction=1 SizeMode=2 PosY=15 LedNum=20 LedSeparation=2 Value=20 \
        BackColor=0 BorderWidth=0 InLineWidth=0 OutLineWidth=0 \
        "${setS[@]}" StyleShape=1 StyleOffColor='&H40' \
        CaptionNum=2 CaptionID=0 CaptionText=$((i + 1)) CaptionColor='&HFFFF' CaptionX=0.5 CaptionY=0.07 \
        CaptionFontID=0 \
        CaptionID=1 CaptionText="${letters[$i]}" CaptionColor='&HFF' CaptionX=0.5 CaptionY=0.93 \
        CaptionFontID=0 CaptionID=0 \
        FontID=0 Font.Name="Times New Roman" Font.Size=9 Font.Bold=True Font.Charset=0
done

# battery row INDEX LEFT TOP WIDTH POSX POSY CELLW CELLH GAP VALUE SHAPE TEXT X Y
battery() {
    control DLed2 "$1" LED "$2" "$3" "$4" 855 -- \
        Orientation=0 Direction=0 SizeMode=0 PosX="$5" PosY="$6" LedNum=6 \
        LedWidth="$7" LedHeight="$8" LedSeparation="$9" Value="${10}" \
        BackColor=0 BorderColor='&HFFFF' InLineWidth=0 OutLineWidth=0 \
        StyleID=0 StyleShape="${11}" StyleOnColor='&HFFFF' StyleOffColor='&H80' \
        CaptionNum=1 CaptionID=0 CaptionText="${12}" CaptionColor='&HFFFF' CaptionX="${13}" \
        CaptionY="${14}" CaptionFontID=0 \
        FontID=0 Font.Name="Arial Black" Font.Size=12 Font.Bold=False Font.Charset=0
}
battery 0 360 3300 4065 6 17 40 36 3 4 0 "BATTERY CAPACITY" 0.38 0.15
battery 1 360 2460 4065 9 21 36 31 5 6 1 "L O A D . . ." 0.19 0.21
battery 2 4440 2460 3705 1 22 35 30 5 3 1 "VOLUME..." 0.21 0.19
battery 3 4440 3300 3705 4 19 35 32 5 4 2 "PROCESSING. . ." 0.31 0.2

# LedID=i LedStyleID=s for every LED, in runs of `run` LEDs per style.
styleRuns() {
    local count=$1 run=$2 i
    for ((i = 0; i < count; i++)); do echo "LedID=$i"; echo "LedStyleID=$((i / run))"; done
    echo "LedID=0"
}
panelRow=(Orientation=0 Direction=0 SizeMode=2 PosX=0 OutLineStyle=1 BorderShadow=0)

mapfile -t runs16 < <(styleRuns 16 4)
control DLed3 0 LED 420 7410 7425 555 -- "${panelRow[@]}" PosY=0 LedNum=16 LedSeparation=0 Value=0 \
    StyleNum=4 StyleID=0 StyleLibrary=1 StyleID=1 StyleLibrary=2 StyleID=2 StyleLibrary=3 \
    StyleID=3 StyleLibrary=4 StyleID=0 "${runs16[@]}" "${songti[@]}"
mapfile -t runs20 < <(styleRuns 20 5)
control DLed3 1 LED 420 6570 7425 705 -- "${panelRow[@]}" LedNum=20 LedSeparation=-5 Value=20 \
    StyleNum=4 StyleID=0 StyleShape=1 StyleLibrary=7 StyleID=1 StyleShape=1 StyleLibrary=6 \
    StyleID=2 StyleShape=1 StyleLibrary=8 StyleID=3 StyleShape=1 StyleLibrary=5 StyleID=0 \
    "${runs20[@]}" "${songti[@]}"

switchRow=(Orientation=0 Direction=1 SizeMode=2 PosX=0 LedNum=12 LedSeparation=0 ValueMode=1 Value=0
           OutLineStyle=1 OutLineWidth=2 BorderShadow=0)
control DLed6 -1 LED 2310 1260 5850 795 -- "${switchRow[@]}" BorderColor='&HC0C0C0' \
    StyleID=0 StyleShape=1 StyleLibrary=14 "${songti[@]}"
control DLed7 -1 LED 2310 570 5850 675 -- "${switchRow[@]}" PosY=0 MouseControl=False \
    StyleNum=4 StyleID=0 StyleLibrary=1 "${songti[@]}"

printf '%s\n' "${entries[@]}" | jq -s '{form: "LED", twipsPerPixel: 15, controls: .}' > "$out"
echo "wrote $out"
