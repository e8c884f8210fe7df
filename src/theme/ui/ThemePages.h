#pragma once

// Installs the page factory of the Theme step ("CDialogStepThemeContainer").
void RegisterThemePages();
