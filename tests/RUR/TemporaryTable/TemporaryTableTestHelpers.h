#ifndef VIREO_TESTS_RUR_TEMPORARYTABLE_TEMPORARYTABLETESTHELPERS_H
#define VIREO_TESTS_RUR_TEMPORARYTABLE_TEMPORARYTABLETESTHELPERS_H

// Column sets, values and a memory budget for the temporary-table tests.

#include <sqlext.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../MemoryTestHelpers.h"
#include "RUR/MemoryManager.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURResultSetColumn.h"
#include "RUR/RURResultSetColumns.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"

namespace TemporaryTableTest
{
    using namespace Vireo;
    using namespace Vireo::RUR;
    using namespace Vireo::Support;

    // The bytes a long-data cell keeps, and the read of a whole value.
    const vireo_uint32 LONG_DATA_WIDTH = 256;
    const vireo_int32 ALL = -1;

    // One column: its SQL type, sign, octet length (character and binary
    // types; 0 keeps the type's default) and name parts.
    struct ColumnSpec
    {
        vireo_int16 m_sqlType;
        bool m_unsigned;
        vireo_uint64 m_length;
        const char* m_name;
        const char* m_table;
        const char* m_schema;
        const char* m_catalog;
    };

    inline ColumnSpec Col(vireo_int16 in_type, vireo_uint64 in_length = 0, const char* in_name = "c",
                          bool in_unsigned = false)
    {
        return ColumnSpec{ in_type, in_unsigned, in_length, in_name, "t", "s", nullptr };
    }

    // The factories values and columns are made with.
    class Types
    {
    public:
        Types() : m_metadata(&m_utilities, ENC_UTF8, ENC_UTF16_LE)
        {
        }

        SqlTypeMetadata* Metadata(const ColumnSpec& in_spec, ZUZBufferOwnership in_ownership = ZUZ_BUFFER_OWNED)
        {
            SqlTypeMetadata* metadata = m_metadata.CreateNewSqlTypeMetadata(in_spec.m_sqlType, in_spec.m_unsigned,
                                                                            in_ownership);
            if (in_spec.m_length)
            {
                metadata->SetColumnSize(in_spec.m_length);
                metadata->SetOctetLength(in_spec.m_length);
            }
            return metadata;
        }

        // An owning column list.
        std::unique_ptr<RURResultSetColumns> Columns(const std::vector<ColumnSpec>& in_specs)
        {
            std::unique_ptr<RURResultSetColumns> columns(new RURResultSetColumns(true));
            for (const ColumnSpec& spec : in_specs)
            {
                columns->AddColumn(AutoPtr<IColumn>(Column(spec)));
            }
            return columns;
        }

        IColumn* Column(const ColumnSpec& in_spec)
        {
            AutoPtr<RURColumnMetadata> names(new RURColumnMetadata(SharedPtr<ICollation>()));
            names->m_name = Name(in_spec.m_name);
            names->m_tableName = Name(in_spec.m_table);
            names->m_schemaName = Name(in_spec.m_schema);
            names->m_catalogName = Name(in_spec.m_catalog);
            return new RURResultSetColumn(AutoPtr<SqlTypeMetadata>(Metadata(in_spec)), names);
        }

        // A value holder of the column's type; the metadata lives with it.
        struct Value
        {
            std::unique_ptr<SqlTypeMetadata> m_metadata;
            AutoPtr<SqlData> m_data;

            SqlData* operator->() { return m_data.Get(); }
            SqlData* Get() { return m_data.Get(); }

            void Set(const std::string& in_bytes)
            {
                m_data->SetNull(false);
                m_data->SetLength(static_cast<vireo_uint32>(in_bytes.size()));
                if (!in_bytes.empty())
                {
                    memcpy(m_data->GetBuffer(), in_bytes.data(), in_bytes.size());
                }
            }

            std::string Bytes()
            {
                return std::string(static_cast<const char*>(m_data->GetBuffer()), m_data->GetLength());
            }
        };

        Value MakeValue(const ColumnSpec& in_spec, ZUZBufferOwnership in_ownership = ZUZ_BUFFER_OWNED)
        {
            Value value;
            value.m_metadata.reset(Metadata(in_spec, in_ownership));
            value.m_data = m_data.CreateNewSqlData(*value.m_metadata);
            return value;
        }

        SqlTypeMetadataFactory& MetadataFactory() { return m_metadata; }
        SqlDataFactory& DataFactory() { return m_data; }

    private:
        static vireo_wstring Name(const char* in_text)
        {
            return in_text ? vireo_wstring(in_text) : vireo_wstring();
        }

        SqlDataTypeUtilities m_utilities;
        SqlTypeMetadataFactory m_metadata;
        SqlDataFactory m_data;
    };

    // A memory manager of the test's own, removed afterwards; everything
    // charged to it must have gone back by then.
    class BudgetFixture : public ::testing::Test
    {
    protected:
        void InstallBudget(vireo_uint32 in_bytes)
        {
            m_manager = new MemoryManager(in_bytes, 100);
            MemoryManager::SetInstance(m_manager);
        }

        // Checks that everything charged went back, then removes the budget.
        void RemoveBudget()
        {
            if (m_manager)
            {
                EXPECT_EQ(0u, m_manager->GetQueryMemoryUsage(&m_context));
            }
            MemoryManager::SetInstance(nullptr);
            m_manager = nullptr;
        }

        void TearDown() override
        {
            RemoveBudget();
        }

        vireo_uint64 TokenUsed(const void* in_token)
        {
            vireo_uint64 used = 0;
            vireo_uint64 reserved = 0;
            m_manager->GetTokenMemory(in_token, used, reserved);
            return used;
        }

        MemoryTestHelpers::FakeMemoryContext m_context;
        MemoryManager* m_manager = nullptr;
        Types m_types;
    };
}

#endif
