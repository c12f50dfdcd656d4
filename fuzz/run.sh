#!/bin/sh
# Builds the JSON loaders' fuzz targets with clang's libFuzzer (plus address and undefined-behaviour
# sanitizers) and runs each for a while. Needs Debian's clang (and nlohmann-json3-dev, glm).
#   fuzz/run.sh [seconds per target]        (default 20; FUZZ_BUILD sets the work folder)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
seconds=${1:-20}
out=${FUZZ_BUILD:-${TMPDIR:-/tmp}/waxline-fuzz}
cxx=${CXX_FUZZ:-clang++}
mkdir -p "$out"

flags="-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -DGLM_FORCE_CTOR_INIT -DGLM_ENABLE_EXPERIMENTAL -I$root/src"
common="$out/JsonText.o $out/FileRead.o"
persistence="$root/src/game/persistence"

build() {  # name, sources…
    name=$1
    shift
    echo "building $name"
    # shellcheck disable=SC2086
    $cxx $flags "$here/$name.cpp" "$@" $common -o "$out/$name"
}

# Every target reads through the JSON text reader (the slowest file to compile) and the bounded
# file reader: they are compiled once, then the targets' builds run side by side, each a single
# compiler call.
echo "building JsonText.o FileRead.o"
# shellcheck disable=SC2086
$cxx $flags -c "$root/src/engine/data/JsonText.cpp" -o "$out/JsonText.o" & j1=$!
# shellcheck disable=SC2086
$cxx $flags -c "$root/src/platform/FileRead.cpp" -o "$out/FileRead.o" & j2=$!
wait $j1 && wait $j2 || { echo "the shared fuzz objects failed to build"; exit 1; }
build fuzz_save "$persistence/SaveSystem.cpp" "$persistence/SaveData.cpp" "$persistence/SaveText.cpp" \
    "$persistence/LevelSequenceData.cpp" "$persistence/AtomicFile.cpp" "$root/src/game/core/ScreenTexts.cpp" & p1=$!
build fuzz_settings "$persistence/GameSettingsFile.cpp" & p2=$!
build fuzz_level_sequence "$persistence/LevelSequenceData.cpp" & p3=$!
build fuzz_remote_config "$persistence/RemoteConfigKeys.cpp" "$persistence/GameSettingsFile.cpp" \
    "$root/src/services/RemoteConfig.cpp" & p4=$!
# A level file as the game reads it, up to the designer's check; the pictures behind a level come
# along only for the names of the backgrounds.
build fuzz_level_file "$root/src/game/content/LevelFile.cpp" "$root/src/game/content/LevelCheck.cpp" \
    "$root/src/game/content/BodyCrowding.cpp" "$root/src/engine/math/EulerAngles.cpp" \
    "$root/src/game/ui/LevelBackgrounds.cpp" "$root/src/engine/render/Color.cpp" \
    "$root/src/engine/render/ProceduralTextures.cpp" "$root/src/engine/render/Texture.cpp" & p5=$!
build fuzz_input_script "$root/src/app/native/InputScript.cpp" & p6=$!
build fuzz_replay "$root/src/app/Replay.cpp" "$root/src/platform/CalendarDay.cpp" & p7=$!
for p in $p1 $p2 $p3 $p4 $p5 $p6 $p7; do wait "$p" || { echo "a fuzz target failed to build"; exit 1; }; done

# Seeds: the JSON test suite plus one good input of each kind; the corpus grows in the work folder.
seed() {  # name, files…
    corpus="$out/corpus_$1"
    shift
    mkdir -p "$corpus"
    cp "$root"/tests/data/JSONTestSuite/test_parsing/*.json "$corpus"/
    for f in "$@"; do cp "$f" "$corpus"/; done
}
seed fuzz_save
printf '%s' '{"coin":3,"levelNumber":4,"glitterUpgradesPurchased":[0,2]}' > "$out/corpus_fuzz_save/good_save.json"
seed fuzz_settings "$root/assets/settings/game_settings.json"
seed fuzz_level_sequence "$root/assets/level_sequence.json"
seed fuzz_remote_config
printf '%s' '{"count":2,"costs":[5,9],"values":[1.0,1.5]}' > "$out/corpus_fuzz_remote_config/good_table.json"
seed fuzz_level_file "$root"/assets/levels/*.json
seed fuzz_input_script "$root/tests/data/steer_run.json"
printf '%s' '[{"t":0,"press":"play"},{"t":0.5,"touch":"down","x":540,"y":600},{"t":0.6,"touch":"up"}]' \
    > "$out/corpus_fuzz_input_script/press_and_tap.json"
seed fuzz_replay
printf '%s' '{"version":"0.9.0","seed":1,"levelFile":"","levelHash":"","levelNumber":1,"settingsFile":"","remoteConfigFile":"","settingsHash":"0123456789abcdef","lang":"","rewarded":"finished","interstitial":"ready","adsInitDelay":1,"rewardedSeconds":-1,"player":"script","ticks":90,"stateHash":"","input":[[23,{"touches":[[0,540,600,0,0,0]],"mouse":[true,true,false,540,600,0,0]}],[40,{"touches":[],"mouse":[false,false,true,540,600,0,0]}]],"presses":[[2,"play"]]}' \
    > "$out/corpus_fuzz_replay/short_run.json"
printf '%s' '{"version":"0.9.0","seed":1,"levelFile":"","levelHash":"","levelNumber":3,"settingsFile":"","remoteConfigFile":"","settingsHash":"0123456789abcdef","lang":"","rewarded":"finished","interstitial":"ready","adsInitDelay":1,"rewardedSeconds":0,"player":"good","ticks":90,"stateHash":"","input":[[2,{"touches":[[0,540,600,0,0,0]],"mouse":[true,true,false,540,600,0,0]}]],"presses":[],"surface":[1080,1920],"run":{"save":"{\"levelNumber\":3}","random":[1,4],"clock":[40.5,40.5,40.48,0.01,1823],"ads":[true,0,true,-0.01,true],"persistentRoots":["PersistentManagerRoot","SceneCurtain","AdOverlayCanvas"],"persistentActive":"1101","saveFailsAt":-1},"outcome":"completed","score":93,"uniqueLevel":3}' \
    > "$out/corpus_fuzz_replay/level_run.json"

status=0
for name in fuzz_save fuzz_settings fuzz_level_sequence fuzz_remote_config fuzz_level_file fuzz_input_script fuzz_replay; do
    echo "running $name for ${seconds}s"
    if ! "$out/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$out/$name-" "$out/corpus_$name" > "$out/$name.log" 2>&1; then
        echo "$name FAILED; see $out/$name.log"
        tail -n 40 "$out/$name.log"
        status=1
    fi
done
exit $status
