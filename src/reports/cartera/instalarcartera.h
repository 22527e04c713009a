#pragma once

// Registers the overdue, projection, aging and handed-invoice windows and
// their layouts.
void InstalarReportesCartera();
