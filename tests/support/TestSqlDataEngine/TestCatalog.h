#ifndef VIREO_TESTS_TESTCATALOG_H
#define VIREO_TESTS_TESTCATALOG_H

#include <memory>
#include <string>
#include <vector>

#include "RUR/ICollation.h"
#include "RUR/RURNullable.h"
#include "RUR/RURResultSetColumns.h"
#include "RUR/RURSearchable.h"
#include "RUR/RURUpdatable.h"
#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "support/TestSqlDataEngine/TestAENodes.h"

// The engine tests' tiny catalog: two tables of typed columns, each column
// with its nullability, searchability, updatability, sortability and
// collation, the relations over them and references to their columns.
namespace Vireo
{
namespace TestSqlEngine
{
    // English twice (equal) and German (a different collation); the
    // byte-wise collation, whose keys give back their values.
    enum TestCollationKind
    {
        COLLATION_A,
        COLLATION_A_AGAIN,
        COLLATION_B,
        COLLATION_NONE,
        COLLATION_BINARY
    };

    Support::SharedPtr<RUR::ICollation> MakeCollation(TestCollationKind in_kind);

    struct TestColumnSpec
    {
        std::string m_name;
        vireo_int16 m_sqlType;
        bool m_isUnsigned;
        // Length of character and binary types, leading precision of
        // intervals; precision and scale where the type has them (-1 keeps
        // the type's default).
        vireo_uint64 m_length;
        vireo_int16 m_precision;
        vireo_int16 m_scale;
        RUR::RURNullable m_nullable;
        RUR::RURSearchable m_searchable;
        RUR::RURUpdatable m_updatable;
        bool m_sortable;
        TestCollationKind m_collation;
        // 0 coercible ... 3 no collation.
        int m_coercibility;
        // A character column's octet length as the store states it, room for
        // its length in characters of its encoding's widest; 0 derives it
        // from the length (one code unit a character), and the store then
        // counts bytes.
        vireo_uint64 m_octetLength = 0;
    };

    // The columns of the catalog's table "T" ("U" has the same with other
    // attributes; see TestCatalog.cpp).
    std::vector<TestColumnSpec> CatalogColumns(const std::string& in_table);

    // A list that owns one column per spec, each naming the given catalog,
    // schema and table.
    std::unique_ptr<RUR::RURResultSetColumns> MakeTestColumns(const std::string& in_catalog,
                                                             const std::string& in_schema,
                                                             const std::string& in_table,
                                                             const std::vector<TestColumnSpec>& in_specs);

    // A named relation over typed columns (node type AE_NT_RX_TABLE unless
    // told otherwise, to stand in for a sub-query).
    class TestTable :
        public SQLEngine::AETerminalExprT<SQLEngine::AENamedRelationalExpr>,
        public LiveCounted<TestTable>
    {
    public:
        TestTable(const std::string& in_name, const std::vector<TestColumnSpec>& in_columns,
                  SQLEngine::AENodeType in_nodeType = SQLEngine::AE_NT_RX_TABLE);

        ~TestTable() override;

        void AcceptVisitor(SQLEngine::AENodeVisitor& in_visitor) override;
        TestTable* Clone() const override;
        SQLEngine::AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        vireo_uint16 GetColumnCount() const override;
        RUR::IColumn* GetBaseColumn(vireo_uint16 in_index) override;
        void SetDataNeeded(vireo_uint16 in_column, bool in_needed) override;
        // No catalog or schema; the table's name.
        void GetCatalogName(Support::vireo_wstring& out_catalogName) const override;
        void GetSchemaName(Support::vireo_wstring& out_schemaName) const override;
        void GetTableName(Support::vireo_wstring& out_tableName) const override;

        // The number of a column by name; fails the test's assertion when none.
        vireo_uint16 ColumnNumber(const std::string& in_name) const;

    private:
        TestTable(const TestTable& in_other);

        void BuildColumns();

        std::string m_name;
        std::vector<TestColumnSpec> m_specs;
        SQLEngine::AENodeType m_nodeType;
        std::unique_ptr<RUR::RURResultSetColumns> m_columns;
    };

    // The catalog's table by name ("T" or "U").
    std::unique_ptr<TestTable> MakeCatalogTable(const std::string& in_name);

    // A reference to a column of a table, resolved in in_scope.
    Support::SharedPtr<SQLEngine::AEColumn> MakeColumnRef(TestTable& in_table, const std::string& in_column,
                                                          const Support::SharedPtr<SQLEngine::AEQueryScope>& in_scope);
}
}

#endif
