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

private slots:
    void init() {
        form_ = StartForm1();
        QVERIFY(form_);
    }
    void cleanup() { form_.reset(); }
};

} // namespace quelmira::test
