cmake_minimum_required(VERSION 3.25)
# cmake -DRAIZ=... -P sesion.cmake
# Only windows and app read or write the session: fails when a file of src/
# outside src/app, other than a window (a file named mdi..., frm... or rpt...), calls
# one of the session's accessors. A routine takes the records it needs as
# arguments and answers its results.
set(accesores "entorno|sesionTpv|barraEstado|ComprobanteSesion")
# Files that may call them anyway, each with its reason.
set(excepciones
    # The session object itself, and the error log pointed at its folders.
    src/common/sesion/entorno.cpp
    # The base window of every list: its load reads the session's connection,
    # user and trade name as any window does.
    src/lists/ventanalista/ventanalista.cpp
    # The operations of an open list window act for the logged user: their
    # callers hand them the window only.
    src/lists/ventanalista/operacioneslista.cpp
    # The base windows of the reports: their boxes, lookups and runs read the
    # session's connection and company as any window does.
    src/reports/ventana/ventanareporte.cpp
    src/reports/ventas/ventanaventas.cpp
    # The format designer's object panes: a picture is read from the
    # session's images folder when its pane is drawn, as its window would.
    src/designer/objetos/panelesdiseno.cpp
    # The vouchers' layout rules run as their preview opens, as a window's
    # would: they take the session's company, connection and folders (the
    # logo) there.
    src/reports/polizas/polizas.cpp
    # The base window of the payment entry, edit and settle windows, and the
    # plain list windows of credit notes, quotations and orders: windows that
    # read the session's connection and user as any window does.
    src/accounts/ventanas/ventanapago.cpp
    src/sales/notas/listanotascliente.cpp
    src/sales/cotizaciones/listacotizaciones.cpp
    # The terminal settings window's boxes and lookups, kept apart from the
    # window for their length.
    src/pos/configuraciontpv/cajasconfiguracion.cpp
    # The installers that register a handler by name: each hands the
    # session's records to its routine, as app does for the others.
    src/pos/ticket/instalarticket.cpp
    src/printing/instalarimpresion.cpp
    src/reports/inventario/instalarinventario.cpp
    src/sales/addendas/ventanasaddenda.cpp
    # The sale screen's steps by name (the checkout, the save, the opening
    # and the re-save of a sale): they hand the session's sale record,
    # terminal settings and payment texts to their routines.
    src/pos/cobro/cobrarventa.cpp
    src/pos/guardadoventa/operacionesventa.cpp
)
set(fallas "")
file(GLOB_RECURSE archivos RELATIVE ${RAIZ} ${RAIZ}/src/*.cpp ${RAIZ}/src/*.h)
foreach(archivo IN LISTS archivos)
    get_filename_component(nombre ${archivo} NAME)
    if(archivo MATCHES "^src/app/" OR nombre MATCHES "^(mdi|frm|rpt)" OR archivo IN_LIST excepciones)
        continue()
    endif()
    file(STRINGS ${RAIZ}/${archivo} lineas REGEX "(${accesores})\\(\\)")
    foreach(linea IN LISTS lineas)
        # Comments and the accessors' own declarations do not count.
        if(linea MATCHES "^[ \t]*//" OR NOT linea MATCHES "(^|[^&A-Za-z0-9_])(${accesores})\\(\\)")
            continue()
        endif()
        string(STRIP "${linea}" linea)
        list(APPEND fallas "${archivo}: ${linea}")
    endforeach()
endforeach()
if(fallas)
    list(JOIN fallas "\n" texto)
    message(FATAL_ERROR "Rutinas que leen o escriben la sesión (tómenla como argumentos):\n${texto}")
endif()
message(STATUS "sesion: ninguna rutina lee la sesión")
