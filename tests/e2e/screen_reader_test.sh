#!/usr/bin/env bash
# A blind player's evening with the real screen reader: Orca, speaking through speech-dispatcher
# into a sound output that goes nowhere, on a virtual desktop with buses of its own, the game
# driven by the keyboard alone. What Orca speaks is read from its debug log: each step waits for
# the words a player would hear, and after each window closes the keyboard must be back in the
# window that opened it. Skips only where Orca cannot start.
set -uo pipefail
qo=$(realpath "$1")
make_save=$(realpath "$2")
shots=$(realpath -m "$3")
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)

# shellcheck source=../../scripts/e2e-desktop
. "$top/scripts/e2e-desktop"
if [ -z "${QO_ORCA_SESSION:-}" ]; then
  e2e_need Xvfb openbox trayer xdotool xwininfo import dbus-run-session dbus-send orca \
    speech-dispatcher
  e2e_own_bus QO_ORCA_SESSION "$0" "$@"
fi

stop_orca() { [ -n "${orca_pid:-}" ] && kill "$orca_pid" 2>/dev/null; }
e2e_workdir stop_orca
e2e_start || exit 1
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_RUNTIME_DIR" "$work/orca"
chmod 700 "$XDG_RUNTIME_DIR"

# Speech goes through speech-dispatcher and espeak-ng as on a desktop, into libao's null output.
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'EOF'
AudioOutputMethod "libao"
DefaultModule espeak-ng
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
EOF
echo "default_driver=null" >"$HOME/.libao"
# Orca as it comes, but for the echo of every key, and with its log written line by line.
cat >"$work/orca/orca-customizations.py" <<'EOF'
import orca.debug
import orca.settings
orca.settings.enableKeyEcho = False
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
EOF

dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
  variant:boolean:true >/dev/null 2>&1 || { echo "SKIP: the accessibility bus cannot start"; exit 77; }
log="$work/orca.log"
orca -u "$work/orca" --debug-file="$log" >"$work/orca.out" 2>&1 &
orca_pid=$!  # never --replace: that would end every Orca of the user, the player's own too

# What Orca has said since the last mark, one utterance a line (the first line of a longer one),
# without the voice it was said in.
spoken() {
  sed -n "$((mark + 1)),\$p" "$log" | sed -n "s/.* - SPEECH OUTPUT: '//p" |
    sed -E "s/'(\[?\{.*)?\$//; s/\.\$//"
}
said_now() { spoken | grep -q -- "$1"; }
step() { # step "name": the next words heard belong to this step
  mark=$(wc -l <"$log")
  echo "--- $1"
}
hear() { # hear "what" pattern [seconds]: the check that Orca says it
  check "$1" wait_for "${3:-10}" said_now "$2"
}
keys() { # one key at a time, each one handled before the next
  local k
  for k in "$@"; do
    xdotool key "$k"
    sleep 0.4
  done
}
tab_to() { # tab_to pattern: Tab until Orca says it, at most ten times
  local i
  for i in $(seq 1 10); do
    said_now "$1" && return 0
    keys Tab
  done
  said_now "$1"
}
heard_log() { # prints what was heard in this step, for the record
  spoken | sed 's/^/    heard: /'
}

mark=0
if ! wait_for 30 grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$log" 2>/dev/null; then
  echo "SKIP: Orca did not start"
  tail -n 20 "$work/orca.out"
  exit 77
fi

main_title='Студент Бублик из КИТЕПа'
focus_back() { # focus_back "after what": the main window has the keyboard, and Orca says so
  hear "after $1 the main window is spoken" "^$main_title frame"
  check "after $1 the main window is active" \
    test "$(xdotool getactivewindow getwindowname 2>/dev/null)" = "$main_title"
}

cp -r "$top/big" "$work/"
"$make_save" plain "$work/hungry.qo" food=8 hour=10 hour_seconds=1 || exit 1
(cd "$work" && exec "$qo") >"$work/qo.log" 2>&1 &
game=$!

step "start dialog"
hear "the start dialog is spoken" "^Загрузка студента dialog" 20
hear "its name field with its prompt" "Введите ваше имя: text"
heard_log
step "the university"
keys Tab
hear "Tab reaches the university, and its choice is spoken" "^notification КИТЕП"
keys Down
hear "Down changes it, and the new one is spoken" "^notification БМУ"
keys Up
hear "Up brings КИТЕП back" "^notification КИТЕП"
heard_log
step "OK"
keys Return
focus_back "the start dialog"
heard_log

step "main window, read line by line"
keys KP_Subtract KP_Home KP_Home KP_Home
for i in $(seq 1 24); do
  keys KP_Page_Up
  said_now "^Семестр: " && break
done
keys KP_Subtract
heard_log
review=$(spoken)
check "the time is read" grep -q "^Время: [0-9]*:00" <<<"$review"
check "the state is read" grep -q "^Состояние: Спит" <<<"$review"
levels=$(grep -o -E "^(Настрой|Жрачка|Пиво|Хм\.\.\.|Здоровье) [0-9]+%" <<<"$review" | cut -d' ' -f1)
check "the five levels with their names and values, in screen order" \
  test "$(echo $levels)" = "Настрой Жрачка Пиво Хм... Здоровье"
for n in "Знания: 0" "Есть: 50" "Долг: 0" "Курс: 1" "Семестр: 1"; do
  check "$n is read" grep -q "^$n\$" <<<"$review"
done

step "the action panel"
keys Tab
hear "Tab reaches the big button" "^Действовать push button"
keys Return
hear "the panel opens" "^Действовать dialog"
keys Right Down Down Down Down Down
hear "the arrows reach «Покушать у себя дома»" "^Покушать у себя дома push button"
heard_log
step "start an action"
keys Return
hear "the start is spoken" "^notification Кушает дома"
heard_log
step "help from the panel"
keys F1
hear "F1 opens the help from the panel" "^Помощь dialog"
keys Down
hear "Down reads the help's next line" "Монитор не нужно кормить"
keys Escape
hear "its closing gives the keyboard back to the panel" "^Действовать dialog"
heard_log
step "close the panel"
keys Escape
focus_back "the action panel"
heard_log

step "the plan from the menu"
keys Menu Down Right Return
hear "the tip opens" "^Подсказка века dialog"
keys Escape
hear "the plan window opens" "^План на неделю dialog"
hear "on its Friday tab" "^Пятница page tab"
keys Left Left Left
hear "the arrows choose Tuesday" "^Вторник page tab"
heard_log
step "Tuesday's rows"
keys Tab
hear "Tab enters the grid on the first row" "^с 0:00"
keys Down
hear "Down reads the next row" "^Сходить на пары"
heard_log
rows=$(spoken | tr '\n' ' ')
check "each row once, its hours and its action" \
  test "$(grep -o "Сходить на пары" <<<"$rows" | wc -l)" -eq 1
step "add an entry"
keys Tab
hear "Tab leaves the grid for «Добавить»" "^Добавить push button"
keys Return
hear "the add-entry dialog opens" "^Добавить действие dialog"
keys Tab Tab Tab
hear "Tab reaches its Ok" "^Ok push button"
keys Return
hear "back in the plan window" "^План на неделю dialog"
heard_log
step "undo"
keys ctrl+z
hear "the undo is spoken" "^notification Отменено: Добавить"
heard_log
step "close the plan"
keys Escape
focus_back "the plan window"
heard_log

step "the rating"
keys Menu Down Right Down Down Return
hear "the rating opens" "^Рейтинг dialog"
hear "on the student's place" "^1"
keys Escape
focus_back "the rating"
heard_log
step "the record book"
keys Menu Down Right Up Return
hear "the record book opens" "^Зачётка dialog"
hear "an empty semester is said to be empty" "^пусто"
keys Escape
focus_back "the record book"
heard_log

step "options"
keys Menu Down Down Return
hear "the options open on «Звук»" "^Звук check box checked"
keys space
hear "the Space bar clears «Звук»" "not checked"
keys Tab Tab Tab Tab Tab Tab
hear "Tab reaches «Применить»" "^Применить push button"
keys Return shift+Tab shift+Tab
hear "Shift+Tab goes back to «ОК»" "^ОК push button"
keys Return
focus_back "the options"
heard_log
step "options again"
keys Menu Down Down Return
hear "the options open again" "^Опции"
# The window keeps the control the player left it on.
check "Tab reaches «Звук», still off" tab_to "^Звук check box not checked"
step "back to «ОК»"
check "Tab reaches «ОК»" tab_to "^ОК push button"
keys Return
focus_back "the options again"
heard_log

step "pause"
keys Pause
hear "the pause is spoken" "^notification Пауза"
keys Pause
hear "its end is spoken" "^notification Игра продолжается"
heard_log

step "open a hungry student"
keys ctrl+o
hear "the save question is asked" "был изменён" 15
check "Tab reaches «Нет»" tab_to "^Нет push button"
keys space
hear "the open dialog comes" "dialog"
sleep 1
xdotool type --delay 30 "$work/hungry.qo"
heard_log
step "the alarm and the death"
keys Return
hear "the alarm is spoken" "^notification Тревога: Жрачка" 15
hear "the death is spoken" "Игра окончена" 60
sleep 1
heard_log
check "the alarm once" test "$(spoken | grep -c "Тревога")" -eq 1
check "the end of the game once" test "$(spoken | grep -c "Игра окончена")" -eq 1
step "the cause"
keys Return
hear "the cause comes next" "Студент умер от голода"
heard_log
check "the cause once" test "$(spoken | grep -c "умер от голода")" -eq 1
step "the question after the lost game"
keys Return
hear "the question is spoken" "Начать новую игру" 15
hear "with its first answer" "^Новая игра push button"
heard_log
check "the question once" test "$(spoken | grep -c "Начать новую игру")" -eq 1
step "close the question"
keys Escape
focus_back "the question"
heard_log
import -window root "$shots/screen-reader.png"

mark=0
no_stream() { ! spoken | grep -q "percent"; }
check "no level is spoken as a stream of percents" no_stream
e2e_finish
