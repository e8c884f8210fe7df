#pragma once

// Installs the page factory of the burn-disc page ("CDlgBurnDisc").
void RegisterDiscPages();
