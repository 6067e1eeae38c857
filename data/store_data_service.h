#pragma once
// StoreDataService: a storage service over a store of ints, floats and strings by key. Booleans
// are stored as the ints 1 and 0 and read with -1 as "none". The plain and the protected
// services are the same service over two stores: the platform's settings, and SecurityPrefs.

#include <utility>

#include "data/data_service.h"

namespace Varnel {

// Store is the store itself (held by value) or a reference to it (held by reference).
template <class Store>
class StoreDataService : public IDataService {
public:
    void SetInt(std::string_view key, int value) override { store_.SetInt(key, value); }
    void SetBool(std::string_view key, bool value) override { store_.SetInt(key, value ? 1 : 0); }
    void SetFloat(std::string_view key, float value) override { store_.SetFloat(key, value); }
    void SetString(std::string_view key, std::string_view value) override {
        store_.SetString(key, value);
    }

    int GetInt(std::string_view key, int defaultValue) const override {
        return store_.GetInt(key, defaultValue);
    }
    bool GetBool(std::string_view key, bool defaultValue) const override {
        const int value = store_.GetInt(key, -1);
        return value == -1 ? defaultValue : value != 0;
    }
    float GetFloat(std::string_view key, float defaultValue) const override {
        return store_.GetFloat(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override {
        return store_.GetString(key, defaultValue);
    }

    bool HasKey(std::string_view key) const override { return store_.HasKey(key); }
    void DeleteKey(std::string_view key) override { store_.DeleteKey(key); }
    bool Save() override { return store_.Save(); }
    void Load(std::function<void(bool)>) override {}

protected:
    // The JSON service (and a store held by reference) must outlive the service.
    template <class... StoreArgs>
    explicit StoreDataService(const IJsonService& json, StoreArgs&&... storeArgs)
        : store_(std::forward<StoreArgs>(storeArgs)...), json_(json) {}

    const IJsonService& JsonService() const override { return json_; }

    Store store_;

private:
    const IJsonService& json_;
};

}  // namespace Varnel
