#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset) and runs each for a fixed budget: a number of runs
# (default 20000) or a time such as 30s. Corpora, logs and crash reproducers go under
# Build/fuzz/FuzzRuns/. Exits non-zero when any target crashes.
set -euo pipefail

cd "$(dirname "$0")/.."
budget="${1:-20000}"
if [[ "$budget" =~ ^[0-9]+$ ]]; then
	limit=(-runs="$budget")
elif [[ "$budget" =~ ^[0-9]+s$ ]]; then
	limit=(-max_total_time="${budget%s}")
else
	echo "Usage: Scripts/fuzz.sh [runs | seconds followed by s]" >&2
	exit 2
fi

bash Scripts/setup.sh fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

targets="Build/fuzz/Fuzz"
work="$PWD/Build/fuzz/FuzzRuns"
mkdir -p "$work/tmp"
# The ini target writes its input to a file; keep those files out of the shared temp folder.
export TMPDIR="$work/tmp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

# Copies a target's seeds from the project's own files into its corpus, as Fuzz/Seeds.txt says.
seed_corpus() {
	local corpus="$1" mode="$2"
	shift 2
	local pattern file word
	for pattern in "$@"; do
		for file in $pattern; do
			[ -f "$file" ] || continue
			if [ "$mode" = words ]; then
				tr -cs 'A-Za-z0-9_./' '\n' <"$file" | sort -u | while read -r word; do
					if [ -n "$word" ]; then
						printf '%s' "$word" >"$corpus/word-$(printf '%s' "$word" | sha1sum | cut -c1-16)"
					fi
				done
			else
				cp "$file" "$corpus/seed-$(echo "$file" | tr '/' '_')"
			fi
		done
	done
}

passed=0
failed=0
while read -r target mode patterns; do
	case "$target" in "" | \#*) continue ;; esac
	corpus="$work/Corpus/$target"
	artifacts="$work/Artifacts/$target"
	log="$work/$target.log"
	mkdir -p "$corpus" "$artifacts"
	# shellcheck disable=SC2086 # the patterns are globs
	seed_corpus "$corpus" "$mode" $patterns
	options=("${limit[@]}" -seed=1 -timeout=25 -print_final_stats=1 -artifact_prefix="$artifacts/")
	if [ -f "Fuzz/Dictionaries/$target.dict" ]; then
		options+=(-dict="Fuzz/Dictionaries/$target.dict")
	fi
	# A target's own libFuzzer options, one a line.
	if [ -f "Fuzz/Options/$target.txt" ]; then
		mapfile -t extra <"Fuzz/Options/$target.txt"
		options+=("${extra[@]}")
	fi
	if "$targets/$target" "${options[@]}" "$corpus" </dev/null >"$log" 2>&1; then
		passed=$((passed + 1))
		echo "$target: passed, $(grep -E '^#[0-9]+' "$log" | tail -n 1)"
	else
		failed=$((failed + 1))
		echo "$target: FAILED (log: $log, reproducer under $artifacts/)" >&2
		tail -n 40 "$log" >&2
	fi
done <Fuzz/Seeds.txt

# The header tool's own fuzz test mutates the project's headers; the suite runs 1,000 mutants of
# seed 1, this run another seed's (HT_FUZZ_ITERATIONS and HT_FUZZ_SEED change both).
if HT_FUZZ_ITERATIONS="${HT_FUZZ_ITERATIONS:-5000}" HT_FUZZ_SEED="${HT_FUZZ_SEED:-2}" python3 -B -m unittest discover \
	-s Engine/Source/Programs/HeaderTool/Tests -t Engine/Source/Programs/HeaderTool -p test_Fuzz.py </dev/null >"$work/HeaderTool.log" 2>&1; then
	passed=$((passed + 1))
	echo "HeaderTool: passed, $(grep -iE 'mutants' "$work/HeaderTool.log" | tail -n 1)"
else
	failed=$((failed + 1))
	echo "HeaderTool: FAILED (log: $work/HeaderTool.log)" >&2
	tail -n 40 "$work/HeaderTool.log" >&2
fi

echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
