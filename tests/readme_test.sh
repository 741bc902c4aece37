#!/usr/bin/env bash
# The README's examples of running one test or one group, tried in the build they name: each one
# finds tests, and the README's list of labels names every label this build has.
#   readme_test.sh BUILD   (the build's folder is named after its preset: default, ci, asan)
set -uo pipefail
build=$1
top=$(cd "$(dirname "$0")/.." && pwd)
preset=$(basename "$build")
# The ci preset is the default one with warnings as errors: the same tests.
[ "$preset" != ci ] || preset=default

status=0
check() {
  local what=$1
  shift
  if "$@"; then
    echo "ok: $what"
  else
    echo "FAIL: $what"
    status=1
  fi
}

# The examples: the lines of the code block under "One test, or one group".
examples=$(awk '/^One test, or one group/ { on = 1; next }
                on && /^```sh/ { block = 1; next }
                block && /^```/ { exit }
                block { print }' "$top/README.md")
[ -n "$examples" ] || { echo "FAIL: no examples under 'One test, or one group' in README.md"; exit 1; }

# ctest -N ARGS... in this build finds at least one test.
finds_tests() {
  local total
  total=$(ctest --test-dir "$build" -N "$@" 2>&1 | sed -n 's/^Total Tests: //p')
  [ "${total:-0}" -gt 0 ]
}

# A test program of build/PRESET/... lists at least one test for its filter.
lists_tests() {
  "$@" --gtest_list_tests 2>/dev/null | grep -q '^  '
}

readme_labels=()
example_labels=()
tried=0
while IFS= read -r line; do
  command=${line%%#*}
  command=${command%"${command##*[![:space:]]}"}
  read -r -a words <<<"$command"
  [ ${#words[@]} -gt 0 ] || continue
  case "${words[0]}" in
    ctest)
      [ "${words[1]}" = --preset ] || { check "an example names its preset: $line" false; continue; }
      if [[ $line == *"by label:"* ]]; then
        IFS=', ' read -r -a readme_labels <<<"${line##*by label:}"
        readme_preset=${words[2]}
      fi
      # A label an example picks is listed there.
      for i in "${!words[@]}"; do
        [ "${words[i]}" != -L ] || example_labels+=("${words[i + 1]}")
      done
      [ "${words[2]}" = "$preset" ] || continue
      check "README example finds tests: $command" finds_tests "${words[@]:3}"
      tried=$((tried + 1))
      ;;
    build/*)
      [[ ${words[0]} == "build/$preset/"* ]] || continue
      # The filter without the quotes the shell would take away.
      args=("${words[@]:1}")
      args=("${args[@]//\'/}")
      check "README example lists tests: $command" \
        lists_tests "$build/${words[0]#build/"$preset"/}" "${args[@]}"
      tried=$((tried + 1))
      ;;
    *) check "an example the test knows: $line" false ;;
  esac
done <<<"$examples"
[ "$tried" -gt 0 ] || echo "note: no example of README.md names the preset $preset"

# Every label of this build is in the README's list; in the build that list is shown for,
# every label in it is there.
mapfile -t labels < <(ctest --test-dir "$build" --print-labels 2>/dev/null | sed -n 's/^  //p')
check "the README lists labels" test ${#readme_labels[@]} -gt 0
for label in "${labels[@]}"; do
  check "the README lists the label $label" \
    grep -qxF -- "$label" <(printf '%s\n' "${readme_labels[@]}" "${example_labels[@]}")
done
if [ "${readme_preset:-}" = "$preset" ]; then
  for label in "${readme_labels[@]}"; do
    check "the label $label of the README is there" \
      grep -qxF -- "$label" <(printf '%s\n' "${labels[@]}")
  done
fi
exit $status
