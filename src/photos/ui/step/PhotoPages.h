#pragma once

// Installs the page factories of the Photos step: the step page, the storyboard host page and
// the photo properties page, and the transition page the step hosts.
void RegisterPhotoPages();
