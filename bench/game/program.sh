# Sourced by the game's benchmark scripts, with `root` set to the checkout: sets `program` to the
# game to measure, DEEPVEIN_PROGRAM when it names one, else a Release build in build/bench.
if [[ -n "${DEEPVEIN_PROGRAM:-}" ]]; then
    program=$DEEPVEIN_PROGRAM
else
    build=$root/build/bench
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDEEPVEIN_TESTS=OFF >/dev/null
    cmake --build "$build" -j 4 --target deepvein >/dev/null
    program=$build/app/deepvein
fi
