/*
 * Turns lists of column specs into column metadata and wraps them in a table node that column
 * references can point to. CatalogColumns picks the specs by table name, MakeTestColumns builds a
 * type, a collation and the naming attributes from each, and TestTable holds the result.
 * MakeColumnRef finds a column by name and refers to it by position. Name lookup and copying work
 * from the specs while column access uses the built columns, so both must keep the same order.
 */
#include "support/TestSqlDataEngine/TestCatalog.h"

#include <sql.h>
#include <sqlext.h>

#include "RUR/RURColumnMetadata.h"
#include "RUR/RURResultSetColumn.h"
#include "RUR/RURBinaryCollation.h"
#include "RUR/RURUnicodeCollation.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/Vireo.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    // Creates a new object per call, so two columns of the same kind do not share one. COLLATION_B
    // gives "de"; a kind other than none, binary or B ends up with "en". COLLATION_A and
    // COLLATION_A_AGAIN therefore have the same language in separate objects.
    SharedPtr<RUR::ICollation> MakeCollation(TestCollationKind in_kind)
    {
        if (COLLATION_NONE == in_kind)
        {
            return SharedPtr<RUR::ICollation>();
        }
        if (COLLATION_BINARY == in_kind)
        {
            return SharedPtr<RUR::ICollation>(new RUR::RURBinaryCollation());
        }
        RUR::RURCollatingSequence sequence;
        sequence.m_language = (COLLATION_B == in_kind) ? "de" : "en";
        return SharedPtr<RUR::ICollation>(new RUR::RURUnicodeCollation(sequence));
    }

    // A precision or scale of -1 means not given, and MakeTestColumns then leaves the factory's
    // value in place. Zero is a real value, as in the precision of span.
    std::vector<TestColumnSpec> CatalogColumns(const std::string& in_table)
    {
        using namespace RUR;
        // name, type, unsigned, length (leading precision of an interval),
        // precision, scale, nullable, searchable, updatable, sortable,
        // collation, coercibility
        std::vector<TestColumnSpec> columns = {
            { "id", SQL_INTEGER, false, 0, -1, -1, RUR_NO_NULLS, RUR_PRED_SEARCHABLE, RUR_WRITE, true,
              COLLATION_A, 2 },
            { "uid", SQL_INTEGER, true, 0, -1, -1, RUR_NULLABLE, RUR_PRED_BASIC, RUR_READ_ONLY, true,
              COLLATION_A, 2 },
            { "small", SQL_SMALLINT, false, 0, -1, -1, RUR_NULLABLE_UNKNOWN, RUR_PRED_SEARCHABLE,
              RUR_READWRITE_UNKNOWN, true, COLLATION_A, 2 },
            { "amount", SQL_DECIMAL, false, 0, 10, 2, RUR_NULLABLE, RUR_PRED_SEARCHABLE, RUR_WRITE, true,
              COLLATION_A, 2 },
            { "ratio", SQL_DOUBLE, false, 0, -1, -1, RUR_NULLABLE, RUR_PRED_BASIC, RUR_WRITE, true,
              COLLATION_A, 2 },
            { "code", SQL_CHAR, true, 10, -1, -1, RUR_NO_NULLS, RUR_PRED_SEARCHABLE, RUR_WRITE, true,
              COLLATION_A, 2 },
            { "name", SQL_VARCHAR, true, 100, -1, -1, RUR_NULLABLE, RUR_PRED_CHAR, RUR_WRITE, true,
              COLLATION_A_AGAIN, 2 },
            { "wname", SQL_WVARCHAR, true, 50, -1, -1, RUR_NULLABLE, RUR_PRED_SEARCHABLE, RUR_WRITE, true,
              COLLATION_A, 0 },
            { "bin", SQL_VARBINARY, true, 16, -1, -1, RUR_NULLABLE, RUR_PRED_BASIC, RUR_WRITE, true,
              COLLATION_A, 2 },
            { "blob", SQL_LONGVARBINARY, true, 1000, -1, -1, RUR_NULLABLE, RUR_PRED_NONE, RUR_WRITE, false,
              COLLATION_A, 3 },
            { "day", SQL_TYPE_DATE, true, 0, -1, -1, RUR_NULLABLE, RUR_PRED_BASIC, RUR_WRITE, true,
              COLLATION_A, 2 },
            { "stamp", SQL_TYPE_TIMESTAMP, true, 0, 3, -1, RUR_NULLABLE, RUR_PRED_BASIC, RUR_WRITE, true,
              COLLATION_A, 2 },
            { "span", SQL_INTERVAL_DAY_TO_HOUR, true, 5, 0, -1, RUR_NULLABLE, RUR_PRED_BASIC, RUR_WRITE, true,
              COLLATION_A, 2 },
            { "hours", SQL_INTERVAL_HOUR, true, 2, 0, -1, RUR_NULLABLE, RUR_PRED_BASIC, RUR_WRITE, true,
              COLLATION_A, 2 },
        };
        // The comparison is exact, so any other name, "u" included, gets the first set.
        if ("U" != in_table)
        {
            return columns;
        }
        // The second table: other sizes, a different collation for code and
        // an explicit one for name.
        for (TestColumnSpec& column : columns)
        {
            // Columns keep their names and order, so a column has the same number in both tables.
            // Here DECIMAL(10,2) becomes DECIMAL(5,4): 8 integer digits against 1, and 2 decimals
            // against 4. Neither type can hold all values of the other; a common one needs 8 + 4 =
            // 12 digits.
            if ("amount" == column.m_name)
            {
                column.m_precision = 5;
                column.m_scale = 4;
            }
            else if ("code" == column.m_name)
            {
                column.m_length = 20;
                // Coercibility stays 2 in both tables, so the two code columns differ in collation
                // with equal rank.
                column.m_collation = COLLATION_B;
            }
            else if ("name" == column.m_name)
            {
                column.m_length = 300;
                // The collation kind stays the same; the coercibility of 1 stands against 2 in the
                // first table.
                column.m_coercibility = 1;
            }
            else if ("bin" == column.m_name)
            {
                column.m_length = 300;
            }
            else if ("stamp" == column.m_name)
            {
                column.m_precision = 6;
            }
            else if ("span" == column.m_name)
            {
                // DAY(5) TO HOUR becomes DAY(3), so the two span columns differ in both their
                // fields and their leading precision.
                column.m_sqlType = SQL_INTERVAL_DAY;
                column.m_length = 3;
            }
        }
        return columns;
    }

    std::unique_ptr<RUR::RURResultSetColumns> MakeTestColumns(const std::string& in_catalog,
                                                             const std::string& in_schema,
                                                             const std::string& in_table,
                                                             const std::vector<TestColumnSpec>& in_specs)
    {
        std::unique_ptr<RUR::RURResultSetColumns> columns(new RUR::RURResultSetColumns(true));
        SqlTypeMetadataFactory& factory = *SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance();
        for (const TestColumnSpec& spec : in_specs)
        {
            AutoPtr<SqlTypeMetadata> type(factory.CreateNewSqlTypeMetadata(spec.m_sqlType, spec.m_isUnsigned,
                                                                           ZUZ_BUFFER_OWNED));
            // m_length has two meanings: the leading precision of an interval or the length of a
            // character or binary type. For other types, such as INTEGER or DATE, it is ignored.
            if (type->IsIntervalType())
            {
                type->SetIntervalPrecision(static_cast<vireo_int32>(spec.m_length));
            }
            else if (type->IsCharacterOrBinaryType())
            {
                type->SetLength(spec.m_length);
                // Zero means no explicit octet length, and a binary column ignores the setting.
                if (type->IsAnyCharacterType() && (0 != spec.m_octetLength))
                {
                    type->SetOctetLength(spec.m_octetLength);
                }
            }
            // For example, amount sets precision 10 and scale 2, while ratio has -1 for both and
            // skips the two calls.
            if (0 <= spec.m_precision)
            {
                type->SetPrecision(spec.m_precision);
            }
            if (0 <= spec.m_scale)
            {
                type->SetScale(spec.m_scale);
            }
            AutoPtr<RUR::RURColumnMetadata> column(new RUR::RURColumnMetadata(MakeCollation(spec.m_collation)));
            // Set again after construction, so the column ends up without a collation whatever the
            // constructor does with a null one.
            if (COLLATION_NONE == spec.m_collation)
            {
                column->m_collation = SharedPtr<RUR::ICollation>();
            }
            column->m_name = vireo_wstring::CreateFromUTF8(spec.m_name);
            column->m_label = column->m_name;
            column->m_tableName = vireo_wstring::CreateFromUTF8(in_table);
            column->m_catalogName = vireo_wstring::CreateFromUTF8(in_catalog);
            column->m_schemaName = vireo_wstring::CreateFromUTF8(in_schema);
            column->m_unnamed = false;
            column->m_nullable = spec.m_nullable;
            column->m_searchable = spec.m_searchable;
            column->m_updatable = spec.m_updatable;
            column->m_sortable = spec.m_sortable;
            // The spec holds a plain number, so it has to be one of the enumeration's values.
            column->m_collatingCoercibility = static_cast<RUR::RURCollatingCoercibility>(spec.m_coercibility);
            // Ownership of both objects moves into the new column, so they must be fully set up by
            // now and not used afterwards. The order of adding gives the column numbers.
            columns->AddColumn(AutoPtr<RUR::IColumn>(new RUR::RURResultSetColumn(std::move(type), std::move(column))));
        }
        return columns;
    }

    TestTable::TestTable(const std::string& in_name, const std::vector<TestColumnSpec>& in_columns,
                         AENodeType in_nodeType) :
        m_name(in_name), m_specs(in_columns), m_nodeType(in_nodeType)
    {
        BuildColumns();
    }

    TestTable::TestTable(const TestTable& in_other) :
        AETerminalExprT(in_other), LiveCounted(in_other), m_name(in_other.m_name), m_specs(in_other.m_specs),
        m_nodeType(in_other.m_nodeType)
    {
        // The columns are built again from the copied specs, so the copy has column objects of its
        // own. A change made directly to the original's built columns is not carried over.
        BuildColumns();
    }

    TestTable::~TestTable()
    {
    }

    // Reads m_name and m_specs, so the constructors call it in their bodies, once both are set.
    // The catalog name "cat" goes into the column metadata only; the table's own GetCatalogName
    // gives an empty name.
    void TestTable::BuildColumns()
    {
        m_columns = MakeTestColumns("cat", "", m_name, m_specs);
    }

    void TestTable::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.DefaultVisit(this);
    }

    TestTable* TestTable::Clone() const
    {
        // The caller has to take ownership of the new object.
        return new TestTable(*this);
    }

    AENodeType TestTable::GetNodeType() const
    {
        // Chosen at construction, so a test can present the table to code that branches on the
        // node type as a different kind of node.
        return m_nodeType;
    }

    vireo_wstring TestTable::GetLogString() const
    {
        return vireo_wstring::CreateFromUTF8("TestTable: " + m_name);
    }

    vireo_uint16 TestTable::GetColumnCount() const
    {
        return m_columns->GetColumnCount();
    }

    RUR::IColumn* TestTable::GetBaseColumn(vireo_uint16 in_index)
    {
        // The pointer is borrowed from m_columns and must not be used after the table is gone.
        return m_columns->GetColumn(in_index);
    }

    void TestTable::GetCatalogName(vireo_wstring& out_catalogName) const
    {
        out_catalogName = vireo_wstring(L"");
    }

    void TestTable::GetSchemaName(vireo_wstring& out_schemaName) const
    {
        out_schemaName = vireo_wstring(L"");
    }

    void TestTable::GetTableName(vireo_wstring& out_tableName) const
    {
        out_tableName = vireo_wstring::CreateFromUTF8(m_name);
    }

    // Ignores the request, so the table keeps no trace of which columns were asked for.
    void TestTable::SetDataNeeded(vireo_uint16, bool)
    {
    }

    // Returns the zero-based position of the first exact match: in the catalog tables "id" gives 0
    // and "amount" gives 3. If a name occurs twice, the later column cannot be reached by name.
    vireo_uint16 TestTable::ColumnNumber(const std::string& in_name) const
    {
        for (size_t i = 0; i < m_specs.size(); ++i)
        {
            if (m_specs[i].m_name == in_name)
            {
                return static_cast<vireo_uint16>(i);
            }
        }
        // An unknown name is a mistake in the test. The return supplies a value in case the
        // assertion lets control continue.
        VIREO_ASSERT_MSG(false, "no column %s in %s", in_name.c_str(), m_name.c_str());
        return 0;
    }

    std::unique_ptr<TestTable> MakeCatalogTable(const std::string& in_name)
    {
        // The name serves twice, as the table's own name and as the key that selects its columns.
        return std::unique_ptr<TestTable>(new TestTable(in_name, CatalogColumns(in_name)));
    }

    SharedPtr<AEColumn> MakeColumnRef(TestTable& in_table, const std::string& in_column,
                                      const SharedPtr<AEQueryScope>& in_scope)
    {
        // The name is resolved to a number here, so an unknown column is reported when the
        // reference is made. The reference receives the table's address, so the table must outlive
        // it.
        return SharedPtr<AEColumn>(new AEColumn(&in_table, in_table.ColumnNumber(in_column), in_scope));
    }
}
}
