#pragma once

// Registers the sales windows and the handlers other folders reach them by.
void InstalarVentas();
