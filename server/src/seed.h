#pragma once

class App;

// Fills a new database with the demo member, the video library and the catalogue.
// The demo member is also re-created on later starts if it is missing.
void seedDemo(App &app);
