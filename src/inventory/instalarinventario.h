#pragma once

// Registers the inventory's handlers: the stock rebuild that the saves and the
// cancel and delete of stock documents call.
void InstalarInventario();
