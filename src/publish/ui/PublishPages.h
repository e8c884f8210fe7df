#pragma once

// Installs the page factories of the Publish step (the step page, the output-kind page and the
// publish page).
void RegisterPublishPages();
