/*
 * Reads a JSON rule set once and then resolves endpoints from it, as often as asked. The
 * constructor turns the document into parameters and a tree of rules, checking names, types and
 * argument counts on the way, so that evaluation can rely on them. Resolve puts the given
 * parameters and defaults into a Scope, and the Evaluator walks the rules in order until one
 * yields an endpoint or an error. Bad documents are reported by DocumentError, which the
 * constructor catches; while evaluating, a missing value is an ordinary result of kind None.
 */
#include <aws/core/endpoint/EndpointRuleEngine.h>

#include <aws/core/endpoint/AWSPartitions.h>
#include <aws/core/utils/json/JsonSerializer.h>

#include <stdexcept>

namespace Aws
{
namespace Endpoint
{
    namespace
    {
        constexpr char SUPPORTED_VERSION[] = "1.0";
        constexpr char NO_RULE_APPLIES[] = "No endpoint rule applies to the given parameters";

        // A value met while evaluating: nothing, a text, a flag, or an object
        // of scalar attributes (a partition, a parsed URL).
        struct Value
        {
            // None doubles as the failure result of evaluation: an unset reference, an unknown
            // attribute and an unparsable URL all end up as it.
            enum class Kind
            {
                None,
                String,
                Boolean,
                Object
            };
            // An attribute of an object. It is flat by design of the type: isBoolean picks which
            // of the two other fields counts, and an object cannot hold another object.
            struct Scalar
            {
                bool isBoolean = false;
                Aws::String text;
                bool flag = false;
            };

            // Text and Flag set the kind together with its field. Code that fills a Value by hand
            // must do the same, since readers look at the kind first.
            static Value Text(const Aws::String& in_text)
            {
                Value value;
                value.kind = Kind::String;
                value.text = in_text;
                return value;
            }
            static Value Flag(bool in_flag)
            {
                Value value;
                value.kind = Kind::Boolean;
                value.flag = in_flag;
                return value;
            }

            // Gives None both for a value that is no object and for an unknown name, so a getAttr
            // on something absent fails its condition instead of raising an error.
            Value Attribute(const Aws::String& in_name) const
            {
                if (kind != Kind::Object)
                {
                    return Value();
                }
                const auto found = attributes.find(in_name);
                if (found == attributes.end())
                {
                    return Value();
                }
                return found->second.isBoolean ? Flag(found->second.flag) : Text(found->second.text);
            }

            // Leaves isBoolean untouched, which is right for a new entry. A name once set as a
            // flag would still read as a flag after this call, so use one overload per name.
            void SetAttribute(const Aws::String& in_name, const Aws::String& in_text)
            {
                attributes[in_name].text = in_text;
            }
            // A plain char pointer passed as the value would land here, because pointer to bool is
            // a standard conversion and beats the one to Aws::String. Texts therefore have to be
            // passed as Aws::String.
            void SetAttribute(const Aws::String& in_name, bool in_flag)
            {
                Scalar& scalar = attributes[in_name];
                scalar.isBoolean = true;
                scalar.flag = in_flag;
            }

            Kind kind = Kind::None;
            Aws::String text;
            bool flag = false;
            Aws::Map<Aws::String, Scalar> attributes;
        };

        using Scope = Aws::Map<Aws::String, Value>;

        // Thrown while reading the document only; never out of the engine.
        class DocumentError : public std::runtime_error
        {
        public:
            using std::runtime_error::runtime_error;
        };

        // A text with "{Name}" and "{Name#attr}" references ("{{" and "}}"
        // stand for the braces themselves).
        struct Template
        {
            // For a literal, text is the words to copy and attribute is empty. For a reference,
            // text is the name to look up in the Scope, and an empty attribute means the value
            // itself.
            struct Piece
            {
                bool isReference = false;
                Aws::String text;
                Aws::String attribute;
            };
            Aws::Vector<Piece> pieces;
        };

        Template ParseTemplate(const Aws::String& in_text)
        {
            Template result;
            Aws::String literal;
            for (size_t i = 0; i < in_text.size(); ++i)
            {
                const char c = in_text[i];
                // Doubled braces have to be tested before single ones, or "{{a}}" would be taken
                // for a reference. Here it ends as the literal "{a}"; the extra step of i skips
                // the second brace of the pair.
                if ((c == '{' || c == '}') && i + 1 < in_text.size() && in_text[i + 1] == c)
                {
                    literal += c;
                    ++i;
                    continue;
                }
                if (c == '}')
                {
                    throw DocumentError("Unbalanced \"}\" in template \"" + in_text + "\"");
                }
                if (c != '{')
                {
                    literal += c;
                    continue;
                }
                const size_t close = in_text.find('}', i + 1);
                // Refuses both a reference that is never closed and the empty "{}".
                if (close == Aws::String::npos || close == i + 1)
                {
                    throw DocumentError("Unterminated reference in template \"" + in_text + "\"");
                }
                // The literal gathered so far goes out before the reference, which keeps the
                // pieces in the order of the text.
                if (!literal.empty())
                {
                    result.pieces.push_back({false, literal, ""});
                    literal.clear();
                }
                const Aws::String reference = in_text.substr(i + 1, close - i - 1);
                const size_t hash = reference.find('#');
                Template::Piece piece;
                piece.isReference = true;
                // Without a "#", hash is npos and substr takes the whole reference as the name.
                piece.text = reference.substr(0, hash);
                piece.attribute = hash == Aws::String::npos ? "" : reference.substr(hash + 1);
                result.pieces.push_back(piece);
                // Leaves i on the closing brace; the loop then moves to the character after it.
                i = close;
            }
            if (!literal.empty())
            {
                result.pieces.push_back({false, literal, ""});
            }
            return result;
        }

        enum class Function
        {
            Partition,
            IsSet,
            ParseUrl,
            BooleanEquals,
            GetAttr
        };

        // One row per function that a document may call. argumentCount is enforced by ReadCall,
        // and that is what allows Evaluator::Call to index the arguments without a check.
        struct FunctionName
        {
            const char* name;
            Function function;
            size_t argumentCount;
        };

        // A new function needs a row here and a case in Evaluator::Call. Each row must take at
        // least one argument, because Call evaluates the first one before it looks at the
        // function.
        constexpr FunctionName FUNCTIONS[] = {
            {"aws.partition", Function::Partition, 1}, {"isSet", Function::IsSet, 1},
            {"parseURL", Function::ParseUrl, 1},       {"booleanEquals", Function::BooleanEquals, 2},
            {"getAttr", Function::GetAttr, 2},
        };

        // The kind decides which fields mean something: text for Text, flag for Flag, reference
        // for Reference, and function with arguments for Call. Arguments are expressions
        // themselves, so calls can be nested.
        struct Expression
        {
            enum class Kind
            {
                Text,
                Flag,
                Reference,
                Call
            };
            Kind kind = Kind::Text;
            Template text;
            bool flag = false;
            Aws::String reference;
            Function function = Function::IsSet;
            Aws::Vector<Expression> arguments;
        };

        struct Condition
        {
            Expression call;
            // Name under which the result is stored in the Scope; empty when the result is only
            // tested.
            Aws::String assign;
        };

        // Conditions belong to every kind. An Endpoint rule also uses outcome, properties and
        // headers, an Error rule uses outcome, and a Tree rule uses the nested rules.
        struct Rule
        {
            enum class Kind
            {
                Endpoint,
                Error,
                Tree
            };
            Kind kind = Kind::Error;
            Aws::Vector<Condition> conditions;
            Expression outcome;  // the URL or the error text
            Aws::String properties = "{}";
            Aws::Vector<std::pair<Aws::String, Aws::Vector<Expression>>> headers;
            Aws::Vector<Rule> rules;
        };

        struct Parameter
        {
            Aws::String name;
            Aws::String builtIn;
            bool isBoolean = false;
            bool required = false;
            // Kind None stands for "no default", which is why it can be told apart from a default
            // of false or of an empty text.
            Value defaultValue;
        };

        // Declared ahead because ReadCall and ReadExpression call each other for nested calls.
        Expression ReadExpression(const Utils::Json::JsonView& in_json);

        // Resolves the function name to its enum value while reading, so an unknown function makes
        // the whole document invalid at construction, even if the rule using it would never be
        // reached.
        Expression ReadCall(const Utils::Json::JsonView& in_json)
        {
            const Aws::String name = in_json.GetString("fn");
            Expression call;
            call.kind = Expression::Kind::Call;
            const FunctionName* known = nullptr;
            for (const FunctionName& entry : FUNCTIONS)
            {
                if (name == entry.name)
                {
                    known = &entry;
                }
            }
            if (known == nullptr)
            {
                throw DocumentError("Unknown function \"" + name + "\"");
            }
            call.function = known->function;
            if (!in_json.GetObject("argv").IsListType())
            {
                throw DocumentError("Function \"" + name + "\" has no argv list");
            }
            const auto arguments = in_json.GetArray("argv");
            // The count must match exactly. A getAttr with one argument is refused here; otherwise
            // Evaluator::Call would read past the end of its list.
            if (arguments.GetLength() != known->argumentCount)
            {
                throw DocumentError("Function \"" + name + "\" takes " + std::to_string(known->argumentCount) +
                                    " arguments");
            }
            for (size_t i = 0; i < arguments.GetLength(); ++i)
            {
                call.arguments.push_back(ReadExpression(arguments[i]));
            }
            return call;
        }

        // Takes the JSON type as the kind: a string is always a template, even without braces, and
        // true or false is a flag. An object with both a "ref" and an "fn" string is read as a
        // reference, since that is tested first.
        Expression ReadExpression(const Utils::Json::JsonView& in_json)
        {
            Expression expression;
            if (in_json.IsString())
            {
                expression.kind = Expression::Kind::Text;
                expression.text = ParseTemplate(in_json.AsString());
            }
            else if (in_json.IsBool())
            {
                expression.kind = Expression::Kind::Flag;
                expression.flag = in_json.AsBool();
            }
            else if (in_json.IsObject() && in_json.GetObject("ref").IsString())
            {
                expression.kind = Expression::Kind::Reference;
                expression.reference = in_json.GetString("ref");
            }
            else if (in_json.IsObject() && in_json.GetObject("fn").IsString())
            {
                expression = ReadCall(in_json);
            }
            else
            {
                throw DocumentError("An argument is neither a text, a flag, a reference nor a function");
            }
            return expression;
        }

        // Declared ahead because a tree rule holds a list of rules of its own.
        Aws::Vector<Rule> ReadRules(const Utils::Json::JsonView& in_json);

        Rule ReadRule(const Utils::Json::JsonView& in_json)
        {
            if (!in_json.IsObject())
            {
                throw DocumentError("A rule is not an object");
            }
            Rule rule;
            const Aws::String type = in_json.GetString("type");
            const Utils::Json::JsonView conditions = in_json.GetObject("conditions");
            // The list itself is mandatory, but it may be empty; such a rule applies whenever it
            // is reached.
            if (!conditions.IsListType())
            {
                throw DocumentError("A rule of type \"" + type + "\" has no conditions list");
            }
            const auto conditionList = conditions.AsArray();
            for (size_t i = 0; i < conditionList.GetLength(); ++i)
            {
                const Utils::Json::JsonView& entry = conditionList[i];
                // A condition has to be a call. A bare reference, which would do as an argument,
                // must be wrapped, for instance in isSet.
                if (!entry.IsObject() || !entry.GetObject("fn").IsString())
                {
                    throw DocumentError("A condition is not a function call");
                }
                Condition condition;
                condition.call = ReadCall(entry);
                condition.assign = entry.GetString("assign");
                rule.conditions.push_back(condition);
            }
            if (type == "endpoint")
            {
                rule.kind = Rule::Kind::Endpoint;
                const Utils::Json::JsonView endpoint = in_json.GetObject("endpoint");
                if (!endpoint.IsObject() || endpoint.GetObject("url").IsNull())
                {
                    throw DocumentError("An endpoint rule has no url");
                }
                // The URL can be any expression, so a template, a reference or a call will do.
                // Whether it yields a text is known only at evaluation, and Apply checks it there.
                rule.outcome = ReadExpression(endpoint.GetObject("url"));
                if (endpoint.GetObject("properties").IsObject())
                {
                    rule.properties = endpoint.GetObject("properties").WriteCompact();
                }
                for (const auto& header : endpoint.GetObject("headers").GetAllObjects())
                {
                    // A header has a list of values, each an expression of its own, evaluated when
                    // the endpoint is built.
                    Aws::Vector<Expression> values;
                    const auto list = header.second.AsArray();
                    for (size_t i = 0; i < list.GetLength(); ++i)
                    {
                        values.push_back(ReadExpression(list[i]));
                    }
                    rule.headers.emplace_back(header.first, values);
                }
            }
            else if (type == "error")
            {
                rule.kind = Rule::Kind::Error;
                if (in_json.GetObject("error").IsNull())
                {
                    throw DocumentError("An error rule has no error");
                }
                rule.outcome = ReadExpression(in_json.GetObject("error"));
            }
            else if (type == "tree")
            {
                rule.kind = Rule::Kind::Tree;
                // Recursion: the nested list goes through the same checks, and one bad rule at any
                // depth rejects the whole document.
                rule.rules = ReadRules(in_json.GetObject("rules"));
            }
            else
            {
                throw DocumentError("Unknown rule type \"" + type + "\"");
            }
            return rule;
        }

        // Keeps the order of the document, which matters because Apply stops at the first rule
        // that decides.
        Aws::Vector<Rule> ReadRules(const Utils::Json::JsonView& in_json)
        {
            if (!in_json.IsListType())
            {
                throw DocumentError("Rules are not a list");
            }
            Aws::Vector<Rule> rules;
            const auto list = in_json.AsArray();
            for (size_t i = 0; i < list.GetLength(); ++i)
            {
                rules.push_back(ReadRule(list[i]));
            }
            return rules;
        }

        // Type names are accepted in two spellings, "Boolean" and "boolean", "String" and
        // "string"; another spelling is an error.
        Parameter ReadParameter(const Aws::String& in_name, const Utils::Json::JsonView& in_json)
        {
            Parameter parameter;
            parameter.name = in_name;
            parameter.builtIn = in_json.GetString("builtIn");
            parameter.required = in_json.GetBool("required");
            const Aws::String type = in_json.GetString("type");
            if (type == "Boolean" || type == "boolean")
            {
                parameter.isBoolean = true;
            }
            else if (type != "String" && type != "string")
            {
                throw DocumentError("Parameter \"" + in_name + "\" has the unknown type \"" + type + "\"");
            }
            const Utils::Json::JsonView defaultValue = in_json.GetObject("default");
            if (!defaultValue.IsNull())
            {
                // The default must have the declared type in JSON too: for a Boolean parameter the
                // text "true" is refused, only a real true or false passes.
                if (parameter.isBoolean ? !defaultValue.IsBool() : !defaultValue.IsString())
                {
                    throw DocumentError("The default of parameter \"" + in_name + "\" is not of its type");
                }
                parameter.defaultValue =
                    parameter.isBoolean ? Value::Flag(defaultValue.AsBool()) : Value::Text(defaultValue.AsString());
            }
            return parameter;
        }

        // "scheme://authority[/path]" with scheme http or https; nothing else.
        Value ParseUrl(const Aws::String& in_url)
        {
            const size_t separator = in_url.find("://");
            // A "?" or "#" anywhere makes the whole text unparsable, so a query or fragment never
            // slips into the authority or the path.
            if (separator == Aws::String::npos || in_url.find_first_of("?#") != Aws::String::npos)
            {
                return Value();
            }
            const Aws::String scheme = in_url.substr(0, separator);
            // The comparison is exact, so "HTTPS" in capitals gives None.
            if (scheme != "http" && scheme != "https")
            {
                return Value();
            }
            const size_t pathStart = in_url.find('/', separator + 3);
            const Aws::String authority = in_url.substr(separator + 3, pathStart == Aws::String::npos
                                                                           ? Aws::String::npos
                                                                           : pathStart - separator - 3);
            // Must come before authority.front() is used below, which needs a non-empty text.
            if (authority.empty() || authority.find_first_of(" \t") != Aws::String::npos)
            {
                return Value();
            }
            const Aws::String path = pathStart == Aws::String::npos ? "" : in_url.substr(pathStart);
            Value url;
            url.kind = Value::Kind::Object;
            url.SetAttribute("scheme", scheme);
            url.SetAttribute("authority", authority);
            url.SetAttribute("path", path);
            // Adds a closing slash where there is none: an empty path becomes "/", "/a" becomes
            // "/a/", and "/a/" stays.
            url.SetAttribute("normalizedPath", path.empty() || path.back() != '/' ? path + "/" : path);
            // Only digits, dots and colons count as an IP address, with or without a port; a
            // leading "[" marks the bracketed IPv6 form.
            const bool isIp = authority.find_first_not_of("0123456789.:") == Aws::String::npos ||
                              authority.front() == '[';
            url.SetAttribute("isIp", isIp);
            return url;
        }

        Value Partition(const Value& in_region)
        {
            // Only a text can be a region. For any text there is a result, since ForRegion falls
            // back to its first entry, so an unknown region does not fail the condition.
            if (in_region.kind != Value::Kind::String)
            {
                return Value();
            }
            const PartitionInfo& info = AWSPartitions::ForRegion(in_region.text);
            Value partition;
            partition.kind = Value::Kind::Object;
            partition.SetAttribute("name", Aws::String(info.name));
            partition.SetAttribute("dnsSuffix", Aws::String(info.dnsSuffix));
            partition.SetAttribute("dualStackDnsSuffix", Aws::String(info.dualStackDnsSuffix));
            partition.SetAttribute("supportsFIPS", info.supportsFIPS);
            partition.SetAttribute("supportsDualStack", info.supportsDualStack);
            return partition;
        }

        // Holds no state: each method works on the rules and the Scope it is given, and a problem
        // shows as None, as false or as an error outcome.
        class Evaluator
        {
        public:
            // Empty when a reference has no value: the caller decides.
            static bool Render(const Template& in_template, const Scope& in_scope, Aws::String& out_text)
            {
                // Cleared first, so text from an earlier use cannot leak in. When false is
                // returned the text may be half built, and callers must not use it.
                out_text.clear();
                for (const Template::Piece& piece : in_template.pieces)
                {
                    if (!piece.isReference)
                    {
                        out_text += piece.text;
                        continue;
                    }
                    const auto found = in_scope.find(piece.text);
                    if (found == in_scope.end())
                    {
                        return false;
                    }
                    const Value value = piece.attribute.empty() ? found->second
                                                                : found->second.Attribute(piece.attribute);
                    if (value.kind == Value::Kind::String)
                    {
                        out_text += value.text;
                    }
                    else if (value.kind == Value::Kind::Boolean)
                    {
                        out_text += value.flag ? "true" : "false";
                    }
                    else
                    {
                        // Reached by None, such as an unknown attribute, and by a whole object,
                        // which has no text form; "{P}" fails for a partition while "{P#name}"
                        // works.
                        return false;
                    }
                }
                return true;
            }

            // Never reports an error on its own. A template with an unset reference and a bare
            // unset reference both become None, and the function, condition or rule around them
            // decides what that means.
            static Value Evaluate(const Expression& in_expression, const Scope& in_scope)
            {
                switch (in_expression.kind)
                {
                    case Expression::Kind::Text:
                    {
                        Aws::String text;
                        return Render(in_expression.text, in_scope, text) ? Value::Text(text) : Value();
                    }
                    case Expression::Kind::Flag: return Value::Flag(in_expression.flag);
                    case Expression::Kind::Reference:
                    {
                        const auto found = in_scope.find(in_expression.reference);
                        // Copies the value out of the Scope, so the result stays valid when the
                        // Scope changes.
                        return found == in_scope.end() ? Value() : found->second;
                    }
                    case Expression::Kind::Call: return Call(in_expression, in_scope);
                }
                return Value();
            }

            // Evaluates the first argument before choosing the function; ReadCall has made sure
            // that it exists, as does the second one for booleanEquals and getAttr.
            static Value Call(const Expression& in_call, const Scope& in_scope)
            {
                const Value first = Evaluate(in_call.arguments[0], in_scope);
                switch (in_call.function)
                {
                    // Turns None into false, and a value of false into true, because it asks for
                    // presence alone. With a parameter set to false, isSet holds while
                    // booleanEquals with true does not.
                    case Function::IsSet: return Value::Flag(first.kind != Value::Kind::None);
                    case Function::Partition: return Partition(first);
                    case Function::ParseUrl:
                        return first.kind == Value::Kind::String ? ParseUrl(first.text) : Value();
                    case Function::BooleanEquals:
                    {
                        const Value second = Evaluate(in_call.arguments[1], in_scope);
                        // Anything but two flags compares as false, so an unset parameter equals
                        // neither true nor false.
                        if (first.kind != Value::Kind::Boolean || second.kind != Value::Kind::Boolean)
                        {
                            return Value::Flag(false);
                        }
                        return Value::Flag(first.flag == second.flag);
                    }
                    case Function::GetAttr:
                    {
                        // The attribute name is an expression too, so a document can write it as a
                        // plain text or build it from a template.
                        const Value path = Evaluate(in_call.arguments[1], in_scope);
                        return path.kind == Value::Kind::String ? first.Attribute(path.text) : Value();
                    }
                }
                return Value();
            }

            // Conditions hold when none gives nothing or false; assignments
            // land in io_scope.
            static bool ConditionsHold(const Aws::Vector<Condition>& in_conditions, Scope& io_scope)
            {
                for (const Condition& condition : in_conditions)
                {
                    // Evaluated against the Scope as the earlier conditions left it, so a
                    // condition can use what one before it assigned. The order of the list
                    // therefore matters.
                    const Value result = Call(condition.call, io_scope);
                    // Texts and objects hold whatever their content, even an empty text; only None
                    // and a false flag fail. A parseURL that cannot read its input thus ends the
                    // check here.
                    if (result.kind == Value::Kind::None ||
                        (result.kind == Value::Kind::Boolean && !result.flag))
                    {
                        return false;
                    }
                    if (!condition.assign.empty())
                    {
                        // Visible to the following conditions, to the outcome and headers of the
                        // rule, and to its nested rules. It hides a parameter of the same name
                        // there.
                        io_scope[condition.assign] = result;
                    }
                }
                return true;
            }

            // True when a rule decided; out_outcome then holds its endpoint or error.
            static bool Apply(const Aws::Vector<Rule>& in_rules, const Scope& in_scope,
                              ResolveEndpointOutcome& out_outcome)
            {
                for (const Rule& rule : in_rules)
                {
                    // Each rule works on its own copy. Without it, the assignments of a rule that
                    // failed halfway would be seen by the rules after it.
                    Scope scope = in_scope;
                    if (!ConditionsHold(rule.conditions, scope))
                    {
                        continue;
                    }
                    if (rule.kind == Rule::Kind::Tree)
                    {
                        // Passes on the copy with the assignments of this rule, so nested rules
                        // can refer to them.
                        if (Apply(rule.rules, scope, out_outcome))
                        {
                            return true;
                        }
                        continue;
                    }
                    const Value outcome = Evaluate(rule.outcome, scope);
                    // A URL or error text that cannot be rendered ends the search with an error;
                    // later rules are not tried. This happens, for instance, when a template names
                    // a parameter that is unset and no condition checked it with isSet.
                    if (outcome.kind != Value::Kind::String)
                    {
                        out_outcome = EndpointResolutionError("An endpoint rule gave no text");
                        return true;
                    }
                    // An error rule also counts as a decision: its text becomes the message of the
                    // failed outcome.
                    if (rule.kind == Rule::Kind::Error)
                    {
                        out_outcome = EndpointResolutionError(outcome.text);
                        return true;
                    }
                    AWSEndpoint endpoint;
                    endpoint.SetURL(outcome.text);
                    endpoint.SetProperties(rule.properties);
                    Aws::Map<Aws::String, Aws::Vector<Aws::String>> headers;
                    for (const auto& header : rule.headers)
                    {
                        for (const Expression& expression : header.second)
                        {
                            const Value value = Evaluate(expression, scope);
                            // A value that gives no text is left out. The entry in the map is
                            // created only when there is a text to add, so a header with no usable
                            // value does not appear at all.
                            if (value.kind == Value::Kind::String)
                            {
                                headers[header.first].push_back(value.text);
                            }
                        }
                    }
                    endpoint.SetHeaders(headers);
                    out_outcome = ResolveEndpointOutcome(std::move(endpoint));
                    return true;
                }
                // out_outcome has not been touched on this path; it is written only just before
                // returning true.
                return false;
            }
        };
    }

    // What the constructor read from the document. It is not changed afterwards, so Resolve works
    // from the same rules at each call.
    struct EndpointRuleEngine::RuleSet
    {
        Aws::Vector<Parameter> parameters;
        Aws::Vector<Rule> rules;
    };

    // The final false marks the error as not retryable: the same parameters and rules would fail
    // again, and a retry strategy that asks the error gets a no.
    Client::AWSError<Client::CoreErrors> EndpointResolutionError(const Aws::String& in_message)
    {
        return Client::AWSError<Client::CoreErrors>(Client::CoreErrors::ENDPOINT_RESOLUTION_FAILURE,
                                                    "CoreErrors::ENDPOINT_RESOLUTION_FAILURE", in_message, false);
    }

    // Does not throw for a bad document. It ends with either m_ruleSet filled or the reason in
    // m_documentError, and Resolve reports that reason.
    EndpointRuleEngine::EndpointRuleEngine(const char* in_document, size_t in_length)
    {
        // A null pointer is replaced before it can reach the string constructor, which must not be
        // given one with a length. The length is explicit, so the text needs no terminator.
        const Utils::Json::JsonValue document(
            in_document == nullptr ? Aws::String() : Aws::String(in_document, in_length));
        if (!document.WasParseSuccessful())
        {
            m_documentError = "The rule set is not JSON: " + document.GetErrorMessage();
            return;
        }
        // The readers can fail deep inside nested rules; the exception saves them from handing an
        // error up through each level.
        try
        {
            const Utils::Json::JsonView root = document.View();
            if (!root.IsObject() || root.GetString("version") != SUPPORTED_VERSION)
            {
                throw DocumentError("The rule set is not of version 1.0");
            }
            // Filled apart from the member and moved in only when all of it has been read, so a
            // document that fails halfway leaves no partial rule set.
            auto ruleSet = std::make_unique<RuleSet>();
            if (!root.GetObject("parameters").IsObject())
            {
                throw DocumentError("The rule set has no parameters object");
            }
            for (const auto& parameter : root.GetObject("parameters").GetAllObjects())
            {
                if (!parameter.second.IsObject())
                {
                    throw DocumentError("Parameter \"" + parameter.first + "\" is not an object");
                }
                ruleSet->parameters.push_back(ReadParameter(parameter.first, parameter.second));
            }
            ruleSet->rules = ReadRules(root.GetObject("rules"));
            m_ruleSet = std::move(ruleSet);
        }
        catch (const DocumentError& error)
        {
            // Catches DocumentError alone; other exceptions, such as running out of memory, leave
            // the constructor.
            m_documentError = error.what();
        }
    }

    // Defaulted here, after RuleSet has its full definition, because a std::unique_ptr can only
    // destroy a complete type.
    EndpointRuleEngine::~EndpointRuleEngine() = default;

    bool EndpointRuleEngine::IsValid() const
    {
        return m_ruleSet != nullptr;
    }

    // Builds the Scope from the declared parameters and lets the rules decide. Given parameters
    // that the document does not declare are ignored. The Scope is local, so one call leaves
    // nothing behind for the next.
    ResolveEndpointOutcome EndpointRuleEngine::Resolve(const EndpointParameters& in_parameters) const
    {
        if (m_ruleSet == nullptr)
        {
            return EndpointResolutionError("The endpoint rule set could not be read: " + m_documentError);
        }
        Scope scope;
        for (const Parameter& parameter : m_ruleSet->parameters)
        {
            // The last value given under the parameter's own or built-in name wins.
            const EndpointParameter* given = nullptr;
            for (const EndpointParameter& candidate : in_parameters)
            {
                // The built-in name is compared only when there is one; otherwise a candidate with
                // an empty name would match each parameter that lacks it.
                if (candidate.GetName() == parameter.name ||
                    (!parameter.builtIn.empty() && candidate.GetName() == parameter.builtIn))
                {
                    given = &candidate;
                }
            }
            if (given != nullptr)
            {
                // A value of the wrong type fails the call at once, for optional parameters too;
                // it is not replaced by the default.
                if ((given->GetStoredType() == EndpointParameter::ParameterType::BOOLEAN) != parameter.isBoolean)
                {
                    return EndpointResolutionError("Parameter \"" + parameter.name + "\" is not of type " +
                                                   (parameter.isBoolean ? "Boolean" : "String"));
                }
                scope[parameter.name] =
                    parameter.isBoolean ? Value::Flag(given->GetBoolValue()) : Value::Text(given->GetStrValue());
            }
            else if (parameter.defaultValue.kind != Value::Kind::None)
            {
                // Tested before required, so a required parameter with a default is never reported
                // as missing. An optional one with neither value nor default stays out of the
                // Scope, and isSet then gives false for it.
                scope[parameter.name] = parameter.defaultValue;
            }
            else if (parameter.required)
            {
                return EndpointResolutionError("Missing required parameter \"" + parameter.name + "\"");
            }
        }
        ResolveEndpointOutcome outcome;
        // False means that no rule decided, which is kept apart from an error rule that applied:
        // that one returns true with its own message.
        if (!Evaluator::Apply(m_ruleSet->rules, scope, outcome))
        {
            return EndpointResolutionError(NO_RULE_APPLIES);
        }
        return outcome;
    }
}
}
