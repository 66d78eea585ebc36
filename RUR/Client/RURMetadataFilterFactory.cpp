#include "RUR/RURMetadataFilterFactory.h"

#include "RUR/IConnection.h"
#include "RUR/IEnvironment.h"
#include "RUR/IMetadataFilterFactory.h"
#include "RUR/RUREnvPropertyKey.h"
#include "RUR/RURException.h"
#include "RUR/RURMetadataFilter.h"
#include "Support/AttributeData.h"
#include "Support/AutoVector.h"
#include "Support/DiagState.h"
#include "Support/NumberConverter.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
namespace
{
    // How one argument of a catalog function becomes (or does not become) a
    // filter.
    enum ArgumentRule
    {
        RULE_CATALOG_OR_SCHEMA_ORDINARY,
        RULE_CATALOG_OR_SCHEMA_PATTERN,
        RULE_CATALOG_OR_SCHEMA_ODBC3_PATTERN,
        RULE_PATTERN,
        RULE_ORDINARY_OR_IDENTIFIER,
        RULE_VALUE_LIST,
        RULE_SMALL_INT,
        RULE_TYPE_INFO,
        RULE_INTEGER_SET,
        RULE_REQUIRED,
        RULE_SKIPPED,
        RULE_END
    };

    struct ArgumentLayout
    {
        ArgumentRule m_rule;
        RUROutputMetadataColumnTag m_tag;
    };

    const ArgumentLayout LAYOUT_NONE[] = {{RULE_END, RUR_CATALOG_COLUMN_TAG}};

    const ArgumentLayout LAYOUT_TABLES[] = {
        {RULE_CATALOG_OR_SCHEMA_ODBC3_PATTERN, RUR_CATALOG_COLUMN_TAG},
        {RULE_CATALOG_OR_SCHEMA_PATTERN, RUR_SCHEMA_COLUMN_TAG},
        {RULE_PATTERN, RUR_TABLE_NAME_COLUMN_TAG},
        {RULE_VALUE_LIST, RUR_TABLE_TYPE_COLUMN_TAG},
        {RULE_END, RUR_CATALOG_COLUMN_TAG}};

    const ArgumentLayout LAYOUT_TABLE_PRIVILEGES[] = {
        {RULE_CATALOG_OR_SCHEMA_ORDINARY, RUR_CATALOG_COLUMN_TAG},
        {RULE_CATALOG_OR_SCHEMA_PATTERN, RUR_SCHEMA_COLUMN_TAG},
        {RULE_PATTERN, RUR_TABLE_NAME_COLUMN_TAG},
        {RULE_END, RUR_CATALOG_COLUMN_TAG}};

    const ArgumentLayout LAYOUT_COLUMNS[] = {
        {RULE_CATALOG_OR_SCHEMA_ORDINARY, RUR_CATALOG_COLUMN_TAG},
        {RULE_CATALOG_OR_SCHEMA_PATTERN, RUR_SCHEMA_COLUMN_TAG},
        {RULE_PATTERN, RUR_TABLE_NAME_COLUMN_TAG},
        {RULE_PATTERN, RUR_COLUMN_NAME_COLUMN_TAG},
        {RULE_END, RUR_CATALOG_COLUMN_TAG}};

    const ArgumentLayout LAYOUT_COLUMN_PRIVILEGES[] = {
        {RULE_CATALOG_OR_SCHEMA_ORDINARY, RUR_CATALOG_COLUMN_TAG},
        {RULE_CATALOG_OR_SCHEMA_ORDINARY, RUR_SCHEMA_COLUMN_TAG},
        {RULE_ORDINARY_OR_IDENTIFIER, RUR_TABLE_NAME_COLUMN_TAG},
        {RULE_PATTERN, RUR_COLUMN_NAME_COLUMN_TAG},
        {RULE_END, RUR_CATALOG_COLUMN_TAG}};

    const ArgumentLayout LAYOUT_FOREIGN_KEYS[] = {
        {RULE_CATALOG_OR_SCHEMA_ORDINARY, RUR_PKTABLE_CAT_COLUMN_TAG},
        {RULE_CATALOG_OR_SCHEMA_ORDINARY, RUR_PKTABLE_SCHEM_COLUMN_TAG},
        {RULE_ORDINARY_OR_IDENTIFIER, RUR_PKTABLE_NAME_COLUMN_TAG},
        {RULE_CATALOG_OR_SCHEMA_ORDINARY, RUR_FKTABLE_CAT_COLUMN_TAG},
        {RULE_CATALOG_OR_SCHEMA_ORDINARY, RUR_FKTABLE_SCHEM_COLUMN_TAG},
        {RULE_ORDINARY_OR_IDENTIFIER, RUR_FKTABLE_NAME_COLUMN_TAG},
        {RULE_END, RUR_CATALOG_COLUMN_TAG}};

    const ArgumentLayout LAYOUT_PRIMARY_KEYS[] = {
        {RULE_CATALOG_OR_SCHEMA_ORDINARY, RUR_PKTABLE_CAT_COLUMN_TAG},
        {RULE_CATALOG_OR_SCHEMA_ORDINARY, RUR_PKTABLE_SCHEM_COLUMN_TAG},
        {RULE_ORDINARY_OR_IDENTIFIER, RUR_PKTABLE_NAME_COLUMN_TAG},
        {RULE_END, RUR_CATALOG_COLUMN_TAG}};

    const ArgumentLayout LAYOUT_SPECIAL_COLUMNS[] = {
        {RULE_SKIPPED, RUR_IDENTIFIER_TYPE_COLUMN_TAG},
        {RULE_CATALOG_OR_SCHEMA_ORDINARY, RUR_CATALOG_COLUMN_TAG},
        {RULE_CATALOG_OR_SCHEMA_ORDINARY, RUR_SCHEMA_COLUMN_TAG},
        {RULE_ORDINARY_OR_IDENTIFIER, RUR_TABLE_NAME_COLUMN_TAG},
        {RULE_SMALL_INT, RUR_SCOPE_COLUMN_TAG},
        {RULE_REQUIRED, RUR_NULLABLE_OPTION_COLUMN_TAG},
        {RULE_END, RUR_CATALOG_COLUMN_TAG}};

    const ArgumentLayout LAYOUT_STATISTICS[] = {
        {RULE_CATALOG_OR_SCHEMA_ORDINARY, RUR_CATALOG_COLUMN_TAG},
        {RULE_CATALOG_OR_SCHEMA_ORDINARY, RUR_SCHEMA_COLUMN_TAG},
        {RULE_ORDINARY_OR_IDENTIFIER, RUR_TABLE_NAME_COLUMN_TAG},
        {RULE_SKIPPED, RUR_UNIQUE_OPTION_COLUMN_TAG},
        {RULE_REQUIRED, RUR_RESERVED_OPTION_COLUMN_TAG},
        {RULE_END, RUR_CATALOG_COLUMN_TAG}};

    const ArgumentLayout LAYOUT_PROCEDURES[] = {
        {RULE_CATALOG_OR_SCHEMA_ORDINARY, RUR_CATALOG_COLUMN_TAG},
        {RULE_CATALOG_OR_SCHEMA_PATTERN, RUR_SCHEMA_COLUMN_TAG},
        {RULE_PATTERN, RUR_PROCEDURE_NAME_COLUMN_TAG},
        {RULE_END, RUR_CATALOG_COLUMN_TAG}};

    const ArgumentLayout LAYOUT_PROCEDURE_COLUMNS[] = {
        {RULE_CATALOG_OR_SCHEMA_ORDINARY, RUR_CATALOG_COLUMN_TAG},
        {RULE_CATALOG_OR_SCHEMA_PATTERN, RUR_SCHEMA_COLUMN_TAG},
        {RULE_PATTERN, RUR_PROCEDURE_NAME_COLUMN_TAG},
        {RULE_PATTERN, RUR_COLUMN_NAME_COLUMN_TAG},
        {RULE_END, RUR_CATALOG_COLUMN_TAG}};

    const ArgumentLayout LAYOUT_TYPE_INFO[] = {
        {RULE_TYPE_INFO, RUR_DATA_TYPE_COLUMN_TAG},
        {RULE_END, RUR_CATALOG_COLUMN_TAG}};

    const ArgumentLayout LAYOUT_CATALOG_SCHEMAS[] = {
        {RULE_CATALOG_OR_SCHEMA_ORDINARY, RUR_CATALOG_COLUMN_TAG},
        {RULE_CATALOG_OR_SCHEMA_PATTERN, RUR_SCHEMA_COLUMN_TAG},
        {RULE_END, RUR_CATALOG_COLUMN_TAG}};

    const ArgumentLayout LAYOUT_ATTRIBUTES[] = {
        {RULE_CATALOG_OR_SCHEMA_ODBC3_PATTERN, RUR_TYPE_CAT_COLUMN_TAG},
        {RULE_CATALOG_OR_SCHEMA_PATTERN, RUR_TYPE_SCHEM_COLUMN_TAG},
        {RULE_PATTERN, RUR_UDT_NAME_COLUMN_TAG},
        {RULE_PATTERN, RUR_ATTR_NAME_COLUMN_TAG},
        {RULE_END, RUR_CATALOG_COLUMN_TAG}};

    const ArgumentLayout LAYOUT_SUPER_TABLES[] = {
        {RULE_CATALOG_OR_SCHEMA_ODBC3_PATTERN, RUR_CATALOG_COLUMN_TAG},
        {RULE_CATALOG_OR_SCHEMA_PATTERN, RUR_SCHEMA_COLUMN_TAG},
        {RULE_PATTERN, RUR_TABLE_NAME_COLUMN_TAG},
        {RULE_END, RUR_CATALOG_COLUMN_TAG}};

    const ArgumentLayout LAYOUT_SUPER_TYPES[] = {
        {RULE_CATALOG_OR_SCHEMA_ODBC3_PATTERN, RUR_TYPE_CAT_COLUMN_TAG},
        {RULE_CATALOG_OR_SCHEMA_PATTERN, RUR_TYPE_SCHEM_COLUMN_TAG},
        {RULE_PATTERN, RUR_UDT_NAME_COLUMN_TAG},
        {RULE_END, RUR_CATALOG_COLUMN_TAG}};

    const ArgumentLayout LAYOUT_USER_DEFINED_TYPES[] = {
        {RULE_CATALOG_OR_SCHEMA_ODBC3_PATTERN, RUR_TYPE_CAT_COLUMN_TAG},
        {RULE_CATALOG_OR_SCHEMA_PATTERN, RUR_TYPE_SCHEM_COLUMN_TAG},
        {RULE_PATTERN, RUR_UDT_NAME_COLUMN_TAG},
        {RULE_INTEGER_SET, RUR_UDT_DATA_TYPE_COLUMN_TAG},
        {RULE_END, RUR_CATALOG_COLUMN_TAG}};

    // Indexed by table ID.
    const ArgumentLayout* const LAYOUTS[] = {
        LAYOUT_TABLES,            LAYOUT_NONE,              LAYOUT_NONE,
        LAYOUT_NONE,              LAYOUT_TABLE_PRIVILEGES,  LAYOUT_COLUMNS,
        LAYOUT_COLUMN_PRIVILEGES, LAYOUT_FOREIGN_KEYS,      LAYOUT_PRIMARY_KEYS,
        LAYOUT_SPECIAL_COLUMNS,   LAYOUT_STATISTICS,        LAYOUT_PROCEDURES,
        LAYOUT_PROCEDURE_COLUMNS, LAYOUT_TYPE_INFO,         LAYOUT_CATALOG_SCHEMAS,
        LAYOUT_PROCEDURES,        LAYOUT_PROCEDURE_COLUMNS, LAYOUT_COLUMNS,
        LAYOUT_ATTRIBUTES,        LAYOUT_SUPER_TABLES,      LAYOUT_SUPER_TYPES,
        LAYOUT_USER_DEFINED_TYPES};

    static_assert(sizeof(LAYOUTS) / sizeof(LAYOUTS[0]) == MDT_USER_DEFINED_TYPES + 1,
                  "one layout per table ID");

    // The state of one call: the arguments still to take and the filters
    // made so far, owned until they are handed to the caller.
    class FilterCreator
    {
    public:
        FilterCreator(RURMetadataTableID in_tableID, const vireo_wstring& in_escape,
                      const vireo_wstring& in_identifierQuote, IConnection& in_connection,
                      vireo_int32 in_dataAccessAPI, vireo_int32 in_odbcVersion,
                      const IMetadataFilterFactory& in_factory, bool in_isMetadataID,
                      const std::vector<Variant>& in_arguments)
            : m_tableID(in_tableID),
              m_escape(in_escape),
              m_identifierQuote(in_identifierQuote),
              m_connection(in_connection),
              m_dataAccessAPI(in_dataAccessAPI),
              m_odbcVersion(in_odbcVersion),
              m_factory(in_factory),
              m_isMetadataID(in_isMetadataID),
              m_next(in_arguments.begin()),
              m_end(in_arguments.end())
        {
        }

        void Apply(const ArgumentLayout* in_layout)
        {
            for (; RULE_END != in_layout->m_rule; ++in_layout)
            {
                ApplyRule(in_layout->m_rule, in_layout->m_tag);
            }
        }

        // Appends the filters to the caller's list, which then owns them.
        void HandOver(std::vector<RURMetadataFilter*>& io_filters)
        {
            io_filters.reserve(io_filters.size() + m_filters.size());
            io_filters.insert(io_filters.end(), m_filters.begin(), m_filters.end());
            static_cast<std::vector<RURMetadataFilter*>&>(m_filters).clear();
        }

    private:
        const Variant& PeekNextFilterValue() const
        {
            if (m_next == m_end)
            {
                VIREO_THROW(RURException(DIAG_GENERAL_ERROR, L"CatFnTooFewFilters", -1, -1));
            }
            return *m_next;
        }

        const vireo_wstring& TakeText()
        {
            const vireo_wstring& text = PeekNextFilterValue().GetWStringValue();
            ++m_next;
            return text;
        }

        void Add(AutoPtr<RURMetadataFilter> in_filter)
        {
            m_filters.reserve(m_filters.size() + 1);
            m_filters.push_back(in_filter.Relinquish());
        }

        void AddCatalogOrSchemaFilter(RUROutputMetadataColumnTag in_tag, bool in_isPattern)
        {
            const vireo_wstring& text = TakeText();
            if (!text.IsNull() && text.IsEmpty())
            {
                // Objects without a catalog or schema, whatever the
                // metadata-ID flag.
                Add(m_factory.CreateIsNullOrEmptyFilter(m_connection, m_tableID, in_tag, true));
            }
            else if (m_isMetadataID)
            {
                Add(m_factory.CreateIdentifierFilter(text, m_escape, m_identifierQuote, m_tableID,
                                                     in_tag, true));
            }
            else if (in_isPattern)
            {
                Add(m_factory.CreatePatternValueFilter(text, m_escape, m_identifierQuote,
                                                       m_tableID, in_tag, true));
            }
            else
            {
                Add(m_factory.CreateOrdinaryFilter(text, m_escape, m_identifierQuote, m_tableID,
                                                   in_tag, true));
            }
        }

        void AddPatternFilter(RUROutputMetadataColumnTag in_tag)
        {
            const vireo_wstring& text = TakeText();
            if (m_isMetadataID)
            {
                Add(m_factory.CreateIdentifierFilter(text, m_escape, m_identifierQuote, m_tableID,
                                                     in_tag, true));
            }
            else
            {
                Add(m_factory.CreatePatternValueFilter(text, m_escape, m_identifierQuote,
                                                       m_tableID, in_tag, true));
            }
        }

        void ApplyRule(ArgumentRule in_rule, RUROutputMetadataColumnTag in_tag)
        {
            switch (in_rule)
            {
                case RULE_CATALOG_OR_SCHEMA_ORDINARY:
                    AddCatalogOrSchemaFilter(in_tag, false);
                    break;
                case RULE_CATALOG_OR_SCHEMA_PATTERN:
                    AddCatalogOrSchemaFilter(in_tag, true);
                    break;
                case RULE_CATALOG_OR_SCHEMA_ODBC3_PATTERN:
                    AddCatalogOrSchemaFilter(in_tag, (0 == m_dataAccessAPI) && (2 != m_odbcVersion));
                    break;
                case RULE_PATTERN:
                    AddPatternFilter(in_tag);
                    break;
                case RULE_ORDINARY_OR_IDENTIFIER:
                {
                    const vireo_wstring& text = TakeText();
                    if (m_isMetadataID)
                    {
                        Add(m_factory.CreateIdentifierFilter(text, m_escape, m_identifierQuote,
                                                             m_tableID, in_tag, true));
                    }
                    else
                    {
                        Add(m_factory.CreateOrdinaryFilter(text, m_escape, m_identifierQuote,
                                                           m_tableID, in_tag, true));
                    }
                    break;
                }
                case RULE_VALUE_LIST:
                {
                    const vireo_wstring& text = TakeText();
                    Add(m_factory.CreateValueListFilter(text, m_escape, m_identifierQuote,
                                                        m_tableID, in_tag, true));
                    break;
                }
                case RULE_SMALL_INT:
                {
                    const vireo_int16 value = PeekNextFilterValue().GetInt16Value();
                    ++m_next;
                    Add(m_factory.CreateSmallIntFilter(m_tableID, in_tag, value));
                    break;
                }
                case RULE_TYPE_INFO:
                {
                    // Type 0 asks for all types: no filter.
                    const vireo_int16 value = PeekNextFilterValue().GetInt16Value();
                    ++m_next;
                    if (0 != value)
                    {
                        Add(m_factory.CreateSmallIntFilter(m_tableID, in_tag, value));
                    }
                    break;
                }
                case RULE_INTEGER_SET:
                {
                    std::vector<vireo_int32> values;
                    for (; m_next != m_end; ++m_next)
                    {
                        values.push_back(m_next->GetInt32Value());
                    }
                    Add(m_factory.CreateIntegerSetFilter(m_tableID, in_tag, values));
                    break;
                }
                case RULE_REQUIRED:
                    PeekNextFilterValue();
                    break;
                case RULE_SKIPPED:
                    PeekNextFilterValue();
                    ++m_next;
                    break;
                case RULE_END:
                    break;
            }
        }

        RURMetadataTableID m_tableID;
        const vireo_wstring& m_escape;
        const vireo_wstring& m_identifierQuote;
        IConnection& m_connection;
        vireo_int32 m_dataAccessAPI;
        vireo_int32 m_odbcVersion;
        const IMetadataFilterFactory& m_factory;
        bool m_isMetadataID;
        std::vector<Variant>::const_iterator m_next;
        std::vector<Variant>::const_iterator m_end;
        AutoVector<RURMetadataFilter> m_filters;
    };
}

    void RURMetadataFilterFactory::PopulateRURMetadataFilterList(
        const std::vector<Variant>& in_arguments, RURMetadataTableID in_tableID,
        const vireo_wstring& in_escape, const vireo_wstring& in_identifierQuote,
        bool in_isMetadataID, bool /* in_isODBC3 */, std::vector<RURMetadataFilter*>& io_filters,
        IConnection* in_parentConnection)
    {
        VIREO_ASSERT(in_parentConnection);
        // Read before the table ID is looked at, so that an unset property
        // is what fails first.
        IEnvironment* environment = in_parentConnection->GetParentEnvironment();
        const vireo_int32 dataAccessAPI =
            environment->GetProperty(RUR_ENV_DATA_ACCESS_API)->GetInt32Value();
        const vireo_int32 odbcVersion = environment->GetProperty(RUR_ENV_ODBC_VERSION)->GetInt32Value();
        const IMetadataFilterFactory* factory = in_parentConnection->GetMetadataFilterFactory();

        if (static_cast<vireo_uint32>(in_tableID) > static_cast<vireo_uint32>(MDT_USER_DEFINED_TYPES))
        {
            const std::vector<vireo_wstring> params(
                1, NumberConverter::ConvertInt32ToWString(static_cast<vireo_int32>(in_tableID)));
            VIREO_THROW(RURException(DIAG_GENERAL_ERROR, L"InvalidMetadataTableID", params, -1, -1));
        }

        FilterCreator creator(in_tableID, in_escape, in_identifierQuote, *in_parentConnection,
                              dataAccessAPI, odbcVersion, *factory, in_isMetadataID, in_arguments);
        creator.Apply(LAYOUTS[in_tableID]);
        creator.HandOver(io_filters);
    }
}
}
