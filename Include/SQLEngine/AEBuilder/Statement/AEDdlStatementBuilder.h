#ifndef VIREO_SQLENGINE_AEDDLSTATEMENTBUILDER_H
#define VIREO_SQLENGINE_AEDDLSTATEMENTBUILDER_H

#include "SQLEngine/AEBuilder/Statement/AEStatementBuilderBase.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    class IColumn;
    class IColumns;
}

namespace SQLEngine
{
    class IColumnFactory;
    class PSParseNode;
    class TableConstraint;

    // Builds CREATE TABLE, CREATE TABLE AS SELECT, CREATE INDEX, DROP INDEX
    // and DROP TABLE. Before anything is built it asks the connection
    // whether the data source supports the operation and is writable; then
    // it checks the names the statement uses against the table, by the data
    // source's identifier case rules. Checks run in the order: capability
    // and read-only, shape, catalog and schema, existence, then columns as
    // written; the first failure ends the build and releases what was made.
    class AEDdlStatementBuilder : public AEStatementBuilderBase
    {
    public:
        // A null engine raises SEInvalidArgumentException.
        explicit AEDdlStatementBuilder(RURExtSqlDataEngine* in_dataEngine);

        ~AEDdlStatementBuilder() override;

    protected:
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;

    private:
        void BuildCreateTable(PSNonTerminalParseNode* in_node);
        void BuildCreateTableAsSelect(PSNonTerminalParseNode* in_node);
        void BuildCreateIndex(PSNonTerminalParseNode* in_node);
        void BuildDropIndex(PSNonTerminalParseNode* in_node);
        void BuildDropTable(PSNonTerminalParseNode* in_node);

        // The read-only check when bit 0x1 of the CREATE TABLE mask is set,
        // else SQL error 154.
        void VerifyConnectionModeAndCreateTableSupport(const unsigned int& in_createTableMask);

        // The column a definition declares, made by the column factory;
        // owned by the caller.
        RUR::IColumn* CreateColumnDefinition(const Support::vireo_wstring& in_catalog,
                                             const Support::vireo_wstring& in_schema,
                                             const Support::vireo_wstring& in_table, PSParseNode* in_node,
                                             IColumnFactory* in_columnFactory);

        // A UNIQUE or PRIMARY KEY constraint over the positions of its named
        // columns; in_caseSensitive decides for names not written in quotes.
        // Owned by the caller.
        TableConstraint* CreateTableConstraint(PSParseNode* in_node, RUR::IColumns* in_columns, bool in_caseSensitive);

        // The catalog, schema and table of a table-name node, adjusted to
        // what the data source supports; SQL error 124 when the table must
        // exist and does not, 123 when it must not and does.
        void ReadTableName(PSParseNode* in_node, bool in_mustExist, Support::vireo_wstring& out_catalog,
                           Support::vireo_wstring& out_schema, Support::vireo_wstring& out_table);

        // Whether a name is compared case-sensitively: by the quoted or the
        // plain identifier case property, as the name was written.
        bool IsNameCaseSensitive(PSParseNode& in_name) const;
    };
}
}

#endif
