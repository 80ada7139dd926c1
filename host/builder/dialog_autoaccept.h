// Answers every dialog the process shows with its default button, so importers run unattended.
#pragma once

// Starts a watcher thread for the rest of the process's life.
void start_dialog_autoaccept();
