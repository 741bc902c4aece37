// The program's commands for the terminal: the forecast of a save and a plan proposed for it,
// without a window, an automatic save or the rating.
#pragma once

// Whether the program was started with one of the commands' options, and so as a command
// rather than the game.
bool IsCommand(int argc, char **argv);

// Runs the command and returns the program's exit status: 0 done, 1 a file that failed (the
// game's own message on stderr), 2 arguments it does not take, 3 a student the adviser cannot
// save (nothing written).
int RunCommand(int argc, char **argv);
