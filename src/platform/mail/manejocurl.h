#pragma once

// libcurl's handles held by std::unique_ptr, for the mail and stamping
// clients.

#include <QString>

#include <curl/curl.h>

#include <algorithm>
#include <memory>

struct LiberarCurl
{
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
    void operator()(curl_mime *m) const { curl_mime_free(m); }
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};
using CurlPtr = std::unique_ptr<CURL, LiberarCurl>;
using MimePtr = std::unique_ptr<curl_mime, LiberarCurl>;
using ListaCurlPtr = std::unique_ptr<curl_slist, LiberarCurl>;

// A new easy handle, the library started once per process first; null when
// either fails.
inline CurlPtr NuevoCurl()
{
    static const bool iniciado = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return CurlPtr(iniciado ? curl_easy_init() : nullptr);
}

// What every transfer of ours sets: the peer's certificate and host name
// verified (against `certificadosCa` when given, else the system's
// authorities), no signals, and the limits to connect and for the whole
// transfer, in seconds (at least one).
inline void FijarTransporteSeguro(CURL *c, const QString &certificadosCa, int segundosConexion, int segundosTotal)
{
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!certificadosCa.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, certificadosCa.toLocal8Bit().constData()); // curl keeps a copy
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(std::max(1, segundosConexion)));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(std::max(1, segundosTotal)));
}
