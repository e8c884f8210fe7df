#pragma once

// Installs the page factories of every subsystem whose pages are built into this program.
void RegisterStepPages();
