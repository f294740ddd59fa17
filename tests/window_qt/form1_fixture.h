#pragma once

#include "window_test_support.h"

#include <QObject>
#include <memory>

namespace quelmira::test {

// A fresh Form1, started as the program starts it, for every test function of a derived class.
class Form1Fixture : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<Form1> form_;
    int alerts_ = 0; // the sounds of refused pastes

private slots:
    void init() {
        alerts_ = 0;
        form_ = StartForm1([this] { ++alerts_; });
        QVERIFY(form_);
    }
    void cleanup() { form_.reset(); }
};

} // namespace quelmira::test
