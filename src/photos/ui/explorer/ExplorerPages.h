#pragma once

// Installs the page factory of the explorer pane ("CExplorerBar") that the photo step asks for.
void RegisterExplorerPages();
