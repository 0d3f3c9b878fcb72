// Archives on a server as the operator names them: the address of the window's boxes, what is
// stored and shown of it (never a password), and what a connection attempt finds.
#include "storage/server.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "comune/motori.h"
#include "storage/archivi.h"
#include "storage/config.h"
#include "storage/error.h"
#include "storage/recenti.h"

namespace {

namespace fs = std::filesystem;

TEST(IndirizziServer, PasswordNeverKept) {
    const struct {
        const char* indirizzo;
        const char* senza;
    } casi[] = {
        {"postgresql://palio:segreta@srv:5432/palio?schema=rossi", "postgresql://palio@srv:5432/palio?schema=rossi"},
        {"postgresql://palio@srv/palio?password=segreta&schema=rossi", "postgresql://palio@srv/palio?schema=rossi"},
        {"postgresql://:segreta@srv/palio", "postgresql://@srv/palio"},
        {"host=srv password=segreta dbname=palio schema=rossi", "host=srv dbname=palio schema=rossi"},
        {"host=srv password = 'se gr\\'eta' dbname=palio", "host=srv dbname=palio"},
        {"service=palio schema=rossi password=x", "service=palio schema=rossi"},
        // Nothing to take out: the text stays byte for byte, a folder too.
        {"postgresql://palio@srv/palio?schema=rossi", "postgresql://palio@srv/palio?schema=rossi"},
        {"/home/ufficio/password=x", "/home/ufficio/password=x"},
    };
    for (const auto& c : casi) EXPECT_EQ(storage::SenzaPassword(c.indirizzo), c.senza) << c.indirizzo;
}

TEST(IndirizziServer, WindowBoxesMakeAnAddressAndComeBackFromIt) {
    const storage::DatiServer d{"server ufficio", "5433", "palio&co", "mario.rossi", "comune_valleverde"};
    const std::string a = storage::IndirizzoServer(d);
    EXPECT_EQ(a, "postgresql://mario.rossi@server%20ufficio:5433/palio%26co?schema=comune_valleverde");
    EXPECT_TRUE(storage::Connection::indirizzoServer(a));
    const storage::DatiServer r = storage::DatiDellIndirizzo(a);
    EXPECT_EQ(r.host, d.host);
    EXPECT_EQ(r.porta, d.porta);
    EXPECT_EQ(r.database, d.database);
    EXPECT_EQ(r.utente, d.utente);
    EXPECT_EQ(r.schema, d.schema);
    EXPECT_EQ(storage::DatiDellIndirizzo(storage::IndirizzoServer({"::1", "5432", "palio", "", "x"})).host, "::1");
    const storage::DatiServer kv = storage::DatiDellIndirizzo("host=srv port=6000 dbname=palio user=op schema=bianchi");
    EXPECT_EQ(kv.host + "|" + kv.porta + "|" + kv.database + "|" + kv.utente + "|" + kv.schema,
              "srv|6000|palio|op|bianchi");
}

TEST(IndirizziServer, TitleNamesSchemaAndServer) {
    EXPECT_EQ(storage::DescriviArchivio("postgresql://palio:pw@10.0.0.5:5432/palio?schema=rossi"),
              "schema rossi su 10.0.0.5:5432/palio");
    EXPECT_EQ(storage::DescriviArchivio("postgresql://srv/palio"), "schema palio2015 su srv/palio");
    EXPECT_EQ(storage::DescriviArchivio("service=palio schema=rossi"), "schema rossi del servizio palio");
    EXPECT_EQ(storage::DescriviArchivio("/home/ufficio/RAVO/Zefo2015"), "/home/ufficio/RAVO/Zefo2015");
}

// The configuration file and the recent list keep the address the operator chose, never its password.
TEST(IndirizziServer, ConfigurationAndRecentListStoreNoPassword) {
    const fs::path dir = fs::temp_directory_path() / ("palio_server_" + std::to_string(storage::sistema::idProcesso()));
    fs::remove_all(dir);
    const std::string ini = (dir / "zefo2015.ini").string();
    storage::scegliArchivio(ini, "postgresql://palio:segreta@srv/palio?schema=rossi");
    storage::ricordaArchivio(ini, "host=srv password=segreta schema=bianchi");
    EXPECT_EQ(storage::leggiCartellaDati(ini), "postgresql://palio@srv/palio?schema=rossi");
    EXPECT_EQ(storage::leggiArchiviRecenti(ini),
              (std::vector<std::string>{"host=srv schema=bianchi", "postgresql://palio@srv/palio?schema=rossi"}));
    for (const auto& f : {ini, storage::percorsoArchiviRecenti(ini)}) {
        std::ifstream in(f);
        const std::string tutto((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(tutto.find("segreta"), std::string::npos) << f;
    }
    fs::remove_all(dir);
}

#if PALIO_POSTGRES

// What the connection test finds, on the throw-away server: a schema still to make, one made,
// nothing answering at a port, and an address whose password shows in no message.
TEST(ProvaServer, SchemaMissingThenReadyAndAPortWithNobody) {
    prova::Indirizzo a(prova::Motore::PostgreSQL);
    ASSERT_TRUE(a.valido());
    auto p = storage::ProvaServer(a.str());
    EXPECT_EQ(p.esito, storage::EsitoCollegamento::SchemaMancante) << p.frase << p.motore;
    EXPECT_NE(p.frase.find("non c'è lo schema palio_prova_"), std::string::npos) << p.frase;
    storage::Connection::crea(a.str());
    p = storage::ProvaServer(a.str());
    EXPECT_EQ(p.esito, storage::EsitoCollegamento::Pronto) << p.frase << p.motore;

    storage::DatiServer d = storage::DatiDellIndirizzo(a.str());
    d.porta = "1";
    p = storage::ProvaServer(storage::IndirizzoServer(d));
    EXPECT_EQ(p.esito, storage::EsitoCollegamento::NonRisponde);
    EXPECT_EQ(p.frase,
              "Il server " + d.host +
                  " non risponde sulla porta 1: controllare il nome del server e la porta, e che il server sia "
                  "acceso e raggiungibile.");
    // The server's words as one line, libpq's line ends and tabs gone.
    EXPECT_EQ(p.motore.find_first_of("\n\t"), std::string::npos) << p.motore;
    EXPECT_FALSE(p.motore.empty());

    d = storage::DatiDellIndirizzo(a.str());
    d.database = "database_che_non_ce";
    p = storage::ProvaServer(storage::IndirizzoServer(d));
    EXPECT_EQ(p.esito, storage::EsitoCollegamento::Fallito);
    EXPECT_NE(p.motore.find("database_che_non_ce"), std::string::npos) << p.motore;

    // A password in the address: its messages show the address without it.
    storage::Connection c;
    std::string conPassword = a.str();
    conPassword.replace(conPassword.find("@"), 1, ":segretissima@");
    conPassword.replace(conPassword.find("schema="), 7, "schema=x");
    try {
        c.open(conPassword);
        ADD_FAILURE() << "aperto";
    } catch (const storage::Error& e) {
        EXPECT_EQ(std::string(e.what()).find("segretissima"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("non c'è lo schema"), std::string::npos) << e.what();
    }
    // A schema name that cannot be one is refused before anything is tried.
    EXPECT_THROW(storage::ProvaServer(storage::IndirizzoServer({"srv", "", "palio", "", "1schema"})), storage::Error);
}

// The server's rules are changed with the host's psql: under Wine these run on Debian only.
#ifndef _WIN32
namespace {
// The one line psql prints for a query to the test server.
std::string psql(const std::string& sql) {
    const std::string comando = std::string("psql -Atq \"") + std::getenv("PALIO_PG_PROVA") + "\" -c \"" + sql + "\"";
    std::string r;
    if (FILE* f = popen(comando.c_str(), "r")) {
        char riga[512];
        while (std::fgets(riga, sizeof riga, f)) r += riga;
        pclose(f);
    }
    while (!r.empty() && (r.back() == '\n' || r.back() == '\r')) r.pop_back();
    return r;
}
}  // namespace

// A user the server asks a password of: none in libpq's password file, a wrong one, the right one.
TEST(ProvaServer, MissingOrWrongPasswordIsRefusedByName) {
    prova::Indirizzo a(prova::Motore::PostgreSQL);
    ASSERT_TRUE(a.valido());
    // The throw-away server trusts every login: one rule asks this user's password first.
    const std::filesystem::path hba = psql("show hba_file");
    std::string regole;
    {
        std::ifstream in(hba);
        if (!in) GTEST_SKIP() << "le regole di accesso del server di prova non si leggono: " << hba;
        regole.assign(std::istreambuf_iterator<char>(in), {});
    }
    {
        std::ofstream out(hba);
        if (!out) GTEST_SKIP() << "le regole di accesso del server di prova non si scrivono: " << hba;
        out << "host all palio_password 127.0.0.1/32 scram-sha-256\n" << regole;
    }
    psql(
        "set client_min_messages = warning; drop role if exists palio_password; "
        "create role palio_password login password 'giusta'; "
        "select pg_reload_conf()");

    storage::DatiServer d = storage::DatiDellIndirizzo(a.str());
    d.utente = "palio_password";
    const std::string indirizzo = storage::IndirizzoServer(d);
    const std::filesystem::path passwords = std::filesystem::temp_directory_path() / "palio_pgpass_prova";
    std::filesystem::remove(passwords);
    ::setenv("PGPASSFILE", passwords.c_str(), 1);
    const auto scrivi = [&](const std::string& password) {
        std::ofstream(passwords) << "*:*:*:palio_password:" << password << "\n";
        std::filesystem::permissions(passwords,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    };

    auto p = storage::ProvaServer(indirizzo);
    EXPECT_EQ(p.esito, storage::EsitoCollegamento::AccessoRifiutato) << p.frase << p.motore;
    EXPECT_NE(p.frase.find("chiede la password dell'utente palio_password"), std::string::npos) << p.frase;
    scrivi("sbagliata");
    p = storage::ProvaServer(indirizzo);
    EXPECT_EQ(p.esito, storage::EsitoCollegamento::AccessoRifiutato) << p.frase << p.motore;
    EXPECT_NE(p.frase.find("non accetta la password dell'utente palio_password"), std::string::npos) << p.frase;
    scrivi("giusta");
    p = storage::ProvaServer(indirizzo);
    EXPECT_EQ(p.esito, storage::EsitoCollegamento::SchemaMancante) << p.frase << p.motore;

    ::unsetenv("PGPASSFILE");
    std::filesystem::remove(passwords);
    std::ofstream(hba) << regole;
    psql("select pg_reload_conf()");
}
#endif
#endif

}  // namespace
