#ifndef VIREO_ODBC_ODBCFUNCTIONSHELPER_H
#define VIREO_ODBC_ODBCFUNCTIONSHELPER_H

namespace Vireo
{
namespace ODBC
{
    // Display names of the catalog functions, indexed by catalog-function id.
    const int NUM_CATALOG_FUNCTIONS = 14;

    // Fills entries 0 to NUM_CATALOG_FUNCTIONS - 1 of in_table with static
    // strings that live as long as the process; the caller owns the array.
    void InitializeCatalogFunctionIdToString(const char** in_table);

    // The answers of SQLGetFunctions. They are fixed for the driver and built
    // when the library loads, so every function is safe from any thread.
    class ODBCFunctionsHelper
    {
    public:
        // Elements of the SQL_API_ALL_FUNCTIONS answer.
        static const int NUM_ODBC2_FUNCTIONS = 100;

        // Words of the SQL_API_ODBC3_ALL_FUNCTIONS bitmap.
        static const int NUM_ODBC3_WORDS = 250;

        // Copies the NUM_ODBC2_FUNCTIONS flags; a null pointer fails the
        // throwing assertion.
        static void GetFunctionsODBC2(unsigned short* io_supported);

        // Copies the NUM_ODBC3_WORDS words; a null pointer fails the throwing
        // assertion.
        static void GetFunctionsODBC3(unsigned short* io_supported);

        // Writes SQL_TRUE or SQL_FALSE for one function id. in_odbcVersion is
        // the environment's SQL_ATTR_ODBC_VERSION (2, 3 or 380); an ODBC 2
        // function asked for under ODBC 3 is answered by its replacement.
        // SQL_API_ALL_FUNCTIONS and SQL_API_ODBC3_ALL_FUNCTIONS are not special
        // here: the caller routes them to the two functions above.
        static void FunctionIsSupported(unsigned short in_functionId,
                                        unsigned short* io_supported,
                                        int in_odbcVersion);

    private:
        ODBCFunctionsHelper() = delete;
    };
}
}

#endif
