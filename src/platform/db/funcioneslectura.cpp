/*
 * Gives a SQLite connection its own instr, replace, trim family and glob, registered under the
 * built-in names so that SQL text uses them unchanged. RegistrarFuncionesDetenibles binds them and
 * adds LIKE through RegistrarLikeEspanol. instr, replace and the trims work on views over the
 * bytes SQLite holds, while glob decodes both texts to code points and asks the stop flag at each
 * step. In these functions a NULL argument ends the call with no result set, which SQL sees as
 * NULL.
 */
#include "funcioneslectura.h"

#include "sqliteespanol.h"

#include <sqlite3.h>

#include <cstring>
#include <set>
#include <string>
#include <string_view>

namespace {

const std::atomic<bool> *altoDe(sqlite3_context *ctx)
{
    // The pointer is the one given at registration. SQLite only stores it, so the flag must
    // outlive the use of these functions on the connection.
    return static_cast<const std::atomic<bool> *>(sqlite3_user_data(ctx));
}

std::string_view textoDe(sqlite3_value *v)
{
    // The text is asked for before the byte count: this call may convert the value to UTF-8, and
    // the count must be that of the converted text. Using the count also keeps any zero bytes
    // inside the text.
    const auto *t = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return t ? std::string_view(t, size_t(sqlite3_value_bytes(v))) : std::string_view();
}

bool continuacion(char c)
{
    // In "ñ", bytes C3 B1, the B1 has the top bits 10 and continues a character; C3 has 11 and
    // starts one.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The first place of `aguja` in `pajar`, found in linear time (the C
// library's search); npos when it is not there.
size_t buscar(std::string_view pajar, std::string_view aguja)
{
    // An empty aguja would be found at place 0, so the callers deal with that case before they
    // search.
    const void *p = memmem(pajar.data(), pajar.size(), aguja.data(), aguja.size());
    return p ? size_t(static_cast<const char *>(p) - pajar.data()) : std::string_view::npos;
}

// instr(X, Y): the place (from 1) of Y's first occurrence in X, 0 when none;
// in bytes when both are blobs, else in characters.
void funcionInstr(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // The types are read before any text, because sqlite3_value_text may convert a value and leave
    // its type undefined.
    const int tipoX = sqlite3_value_type(argv[0]);
    const int tipoY = sqlite3_value_type(argv[1]);
    if (tipoX == SQLITE_NULL || tipoY == SQLITE_NULL)
        return;
    std::string_view x, y;
    const bool binario = tipoX == SQLITE_BLOB && tipoY == SQLITE_BLOB;
    if (binario) {
        x = std::string_view(static_cast<const char *>(sqlite3_value_blob(argv[0])),
                             size_t(sqlite3_value_bytes(argv[0])));
        y = std::string_view(static_cast<const char *>(sqlite3_value_blob(argv[1])),
                             size_t(sqlite3_value_bytes(argv[1])));
    } else {
        x = textoDe(argv[0]);
        y = textoDe(argv[1]);
    }
    if (y.empty())
        return sqlite3_result_int(ctx, 1);
    const size_t donde = buscar(x, y);
    if (donde == std::string_view::npos)
        return sqlite3_result_int(ctx, 0);
    // Counts the characters that start before the match. For "o" in "año" the match is at byte 3;
    // "a" and the first byte of "ñ" count, its second does not, so the place is 3. As blobs it
    // would be 4.
    sqlite3_int64 lugar = 1;
    for (size_t i = 0; i < donde; ++i)
        if (binario || !continuacion(x[i]))
            ++lugar;
    sqlite3_result_int64(ctx, lugar);
}

// replace(X, Y, Z): X with every occurrence of Y replaced by Z.
void funcionReplace(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL
        || sqlite3_value_type(argv[2]) == SQLITE_NULL)
        return;
    const std::string_view x = textoDe(argv[0]);
    const std::string_view y = textoDe(argv[1]);
    // Without this return an empty Y would match at 0 forever and the loop below would not
    // advance. X goes back with its own type.
    if (y.empty())
        return sqlite3_result_value(ctx, argv[0]);
    const std::string_view z = textoDe(argv[2]);
    // A limit of -1 reads the current value without changing it.
    const size_t maximo = size_t(sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1));
    std::string r;
    size_t desde = 0;
    // donde counts from desde, not from the start of X. The search resumes after the match, so
    // inserted text is not scanned again: replace('aaa', 'aa', 'b') gives "ba".
    for (size_t donde; (donde = buscar(x.substr(desde), y)) != std::string_view::npos; desde += donde + y.size()) {
        r.append(x.substr(desde, donde)).append(z);
        // Checked on each pass, so a result that grows too large stops early instead of being
        // built whole.
        if (r.size() > maximo)
            return sqlite3_result_error_toobig(ctx);
    }
    r.append(x.substr(desde));
    if (r.size() > maximo)
        return sqlite3_result_error_toobig(ctx);
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because r is gone when the
    // function returns.
    sqlite3_result_text64(ctx, r.data(), r.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// trim, ltrim, rtrim (X [, Y]): X without the characters of Y (a blank when
// not given) at its start, its end or both; each character of X looked up
// among Y's once.
template<bool izquierda, bool derecha>
void funcionTrim(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || (argc > 1 && sqlite3_value_type(argv[1]) == SQLITE_NULL))
        return;
    const std::string_view x = textoDe(argv[0]);
    // The entries are views into the bytes of Y, one whole character each, so nothing is copied;
    // they hold only during this call.
    std::set<std::string_view> quitar;
    if (argc > 1) {
        const std::string_view y = textoDe(argv[1]);
        for (size_t i = 0; i < y.size();) {
            size_t largo = 1;
            while (i + largo < y.size() && continuacion(y[i + largo]))
                ++largo;
            quitar.insert(y.substr(i, largo));
            i += largo;
        }
    } else {
        quitar.insert(std::string_view(" ", 1));
    }
    size_t inicio = 0;
    size_t fin = x.size();
    if (izquierda) {
        while (inicio < fin) {
            size_t largo = 1;
            while (inicio + largo < fin && continuacion(x[inicio + largo]))
                ++largo;
            if (!quitar.count(x.substr(inicio, largo)))
                break;
            inicio += largo;
        }
    }
    // Steps back over continuation bytes to take whole characters: rtrim('año', 'oñ') drops "o",
    // then both bytes of "ñ", and leaves "a". If the first loop took everything, fin equals inicio
    // and the result is an empty text.
    if (derecha) {
        while (fin > inicio) {
            size_t comienzo = fin - 1;
            while (comienzo > inicio && continuacion(x[comienzo]))
                --comienzo;
            if (!quitar.count(x.substr(comienzo, fin - comienzo)))
                break;
            fin = comienzo;
        }
    }
    sqlite3_result_text64(ctx, x.data() + inicio, fin - inicio, SQLITE_TRANSIENT, SQLITE_UTF8);
}

// The characters of a UTF-8 text.
std::u32string caracteres(std::string_view t)
{
    std::u32string r;
    r.reserve(t.size());
    for (size_t i = 0; i < t.size();) {
        const auto b = static_cast<unsigned char>(t[i]);
        const int largo = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        // The shift leaves the payload bits of the first byte: for "ñ" (C3 B1) the mask is 0x1F,
        // which gives 3, and 3 * 64 + 0x31 is 0xF1.
        char32_t c = largo == 1 ? b : b & (0x7F >> largo);
        size_t j = 1;
        // A sequence cut short ends at the first byte that does not continue it. j is at least 1,
        // so the outer loop always moves on.
        for (; j < size_t(largo) && i + j < t.size() && continuacion(t[i + j]); ++j)
            c = (c << 6) | (static_cast<unsigned char>(t[i + j]) & 0x3F);
        r += c;
        i += j;
    }
    return r;
}

// Whether the sign of a GLOB pattern at `p` (a character, "?" or a class
// "[...]", "[^...]") takes `c`; `p` moves past it. A class never closed takes
// nothing.
bool tomaSigno(const std::u32string &patron, size_t &p, char32_t c)
{
    // The caller makes sure that p is inside the pattern and has already handled "*".
    if (patron[p] == U'?') {
        ++p;
        return true;
    }
    if (patron[p] != U'[') {
        return patron[p++] == c;
    }
    size_t q = p + 1;
    const bool negada = q < patron.size() && patron[q] == U'^';
    if (negada)
        ++q;
    bool dentro = false;
    // A "]" right after "[" or "[^" is a member, not the close: "[]a]" takes "]" or "a".
    bool primero = true;
    for (; q < patron.size() && (primero || patron[q] != U']'); primero = false) {
        // A "-" just before the closing "]" is not a range, so "[a-]" takes "a" or "-". The scan
        // goes on after a hit because the end of the class must still be found.
        if (q + 2 < patron.size() && patron[q + 1] == U'-' && patron[q + 2] != U']') {
            dentro = dentro || (c >= patron[q] && c <= patron[q + 2]);
            q += 3;
        } else {
            dentro = dentro || patron[q] == c;
            ++q;
        }
    }
    if (q >= patron.size()) {
        p = patron.size();
        return false;
    }
    p = q + 1;
    return dentro != negada;
}

// glob(X, Y): whether Y matches the pattern X, case counting, "*" taking any
// characters; matched as LIKE is (the last "*" alone revisited).
void funcionGlob(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return;
    const std::string_view crudo = textoDe(argv[0]);
    if (crudo.size() > size_t(sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1)))
        return sqlite3_result_error(ctx, "LIKE or GLOB pattern too complex", -1);
    const std::u32string patron = caracteres(crudo);
    const std::u32string s = caracteres(textoDe(argv[1]));
    AltoDeFuncion alto(altoDe(ctx));
    size_t p = 0;
    size_t i = 0;
    size_t trasComodin = std::u32string::npos;
    size_t desde = 0;
    bool si = true;
    while (i < s.size()) {
        if (alto())
            return sqlite3_result_error_code(ctx, SQLITE_INTERRUPT);
        // The star first takes no characters. trasComodin and desde remember where to resume, and
        // a later star overwrites them.
        if (p < patron.size() && patron[p] == U'*') {
            trasComodin = ++p;
            desde = i;
            continue;
        }
        size_t siguiente = p;
        // tomaSigno moves its position even on a mismatch, so it works on a copy and p changes
        // only when the sign matched.
        if (p < patron.size() && tomaSigno(patron, siguiente, s[i])) {
            p = siguiente;
            ++i;
            continue;
        }
        if (trasComodin == std::u32string::npos) {
            si = false;
            break;
        }
        // The last star takes one more character and the rest is tried again. With "*ab" on "aab",
        // "b" fails against the second "a", i returns to 1, and "ab" then matches. Going back to
        // one star only bounds the steps by about pattern length times text length.
        p = trasComodin;
        i = ++desde;
    }
    // Stars left at the end match the empty rest, as "ab*" does on "ab".
    while (si && p < patron.size() && patron[p] == U'*')
        ++p;
    sqlite3_result_int(ctx, si && p == patron.size() ? 1 : 0);
}

} // namespace

void RegistrarFuncionesDetenibles(sqlite3 *db, const std::atomic<bool> *alto)
{
    const int banderas = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // SQLite takes a plain void pointer; altoDe puts the const back. Of the functions in this
    // group only funcionGlob reads it.
    void *datos = const_cast<std::atomic<bool> *>(alto);
    sqlite3_create_function_v2(db, "instr", 2, banderas, datos, funcionInstr, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "replace", 3, banderas, datos, funcionReplace, nullptr, nullptr, nullptr);
    // A function is replaced per name and argument count, so the forms with one and two arguments
    // are registered apart and funcionTrim tells them by argc.
    sqlite3_create_function_v2(db, "trim", 1, banderas, datos, funcionTrim<true, true>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "trim", 2, banderas, datos, funcionTrim<true, true>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "ltrim", 1, banderas, datos, funcionTrim<true, false>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "ltrim", 2, banderas, datos, funcionTrim<true, false>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "rtrim", 1, banderas, datos, funcionTrim<false, true>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "rtrim", 2, banderas, datos, funcionTrim<false, true>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "glob", 2, banderas, datos, funcionGlob, nullptr, nullptr, nullptr);
    RegistrarLikeEspanol(db, alto);
}
