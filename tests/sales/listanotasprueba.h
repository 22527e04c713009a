#pragma once

#include "relojfijo.h"

#include "lists/definiciones/definiciones.h"
#include "platform/db/basedatos.h"
#include "platform/grid/rejilla.h"
#include "sales/listanotas/frmnotascliente.h"

#include <QSignalSpy>
#include <QString>

#include <memory>

// What the credit-note list's tests share: the list's default row in
// `tablas` (the password lines written with "\n" between them) and the list
// opened until its rows are counted, every row read.

// The credit notes keep no agent: the list's statement takes the customer's.
inline const QString kSentenciaListaNotas = QStringLiteral(
    "select n.nota, n.serie, n.folio, n.cliente, c.agente, n.fecha, n.esquema, n.uuid, n.status, n.periodo "
    "from [notas cliente] n left join clientes c on c.numero = n.cliente");

inline void DefinirListaNotas(const BaseDatos &bd, const QString &sentencia = kSentenciaListaNotas,
                              const QString &permisos = QString(), QString seguridad = QString(),
                              const QString &orden = QStringLiteral("[nota] asc"))
{
    seguridad.replace(QLatin1Char('\n'), QChar(13));
    bd.ejecutar(QStringLiteral("insert into tablas (tabla, usuario, sentencia, cadena, busqueda, permisos, "
                               "seguridad, ordenar, extender, renglon, altura, posicion) "
                               "values (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0)"),
                {QStringLiteral("Notas Cliente"), kUsuarioPredeterminado, sentencia,
                 CadenaPredeterminada(bd, sentencia), sentencia, permisos, seguridad, orden});
}

// Null when the list did not load within ten seconds.
inline std::unique_ptr<FrmNotasCliente> AbrirListaNotas(const QDate &hoy = QDate())
{
    // The colours are chosen at load only: the day need hold no longer.
    const RelojFijo reloj(hoy);
    auto v = std::make_unique<FrmNotasCliente>();
    QSignalSpy espia(v.get(), &VentanaLista::filasContadas);
    v->resize(1000, 600);
    v->show();
    if (espia.isEmpty() && !espia.wait(10000))
        return {};
    v->Fg1->leerTodo();
    return v;
}
