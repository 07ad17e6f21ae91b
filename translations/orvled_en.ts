<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>orv::Failure</name>
    <message>
        <source>无效的过程调用或参数</source>
        <translation>Invalid procedure call or argument</translation>
    </message>
    <message>
        <source>溢出</source>
        <translation>Overflow</translation>
    </message>
    <message>
        <source>内存溢出</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>下标越界</source>
        <translation>Subscript out of range</translation>
    </message>
    <message>
        <source>除数为零</source>
        <translation>Division by zero</translation>
    </message>
    <message>
        <source>类型不匹配</source>
        <translation>Type mismatch</translation>
    </message>
    <message>
        <source>属性是只读的</source>
        <translation>Property is read-only</translation>
    </message>
    <message>
        <source>对象不支持该属性或方法</source>
        <translation>Object doesn't support this property or method</translation>
    </message>
    <message>
        <source>应用程序定义或对象定义错误</source>
        <translation>Application-defined or object-defined error</translation>
    </message>
</context>
<context>
    <name>orv::PropertyPage</name>
    <message>
        <source>无法读取图片文件：
%1</source>
        <translation>Cannot read the picture file:
%1</translation>
    </message>
    <message>
        <source>此系统无法读取图元文件：
%1</source>
        <translation>Metafiles cannot be read on this system:
%1</translation>
    </message>
</context>
<context>
    <name>orv::PropertySheet</name>
    <message>
        <source>属性页</source>
        <translation>Property Pages</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>应用(&amp;A)</source>
        <translation>&amp;Apply</translation>
    </message>
    <message>
        <source>LED 属性</source>
        <translation>LED Properties</translation>
    </message>
</context>
<context>
    <name>orv::StylePreset</name>
    <message>
        <source>0-自定义</source>
        <translation>0-Custom</translation>
    </message>
    <message>
        <source>1-灯（红）</source>
        <translation>1-Lamp (R)</translation>
    </message>
    <message>
        <source>2-灯（绿）</source>
        <translation>2-Lamp (G)</translation>
    </message>
    <message>
        <source>3-灯（蓝）</source>
        <translation>3-Lamp (B)</translation>
    </message>
    <message>
        <source>4-灯（黄）</source>
        <translation>4-Lamp (Y)</translation>
    </message>
    <message>
        <source>5-LED1（红）</source>
        <translation>5-LED1 (R)</translation>
    </message>
    <message>
        <source>6-LED1（绿）</source>
        <translation>6-LED1 (G)</translation>
    </message>
    <message>
        <source>7-LED1（蓝）</source>
        <translation>7-LED1 (B)</translation>
    </message>
    <message>
        <source>8-LED1（黄）</source>
        <translation>8-LED1 (Y)</translation>
    </message>
    <message>
        <source>9-LED2（红）</source>
        <translation>9-LED2 (R)</translation>
    </message>
    <message>
        <source>10-LED2（绿）</source>
        <translation>10-LED2 (G)</translation>
    </message>
    <message>
        <source>11-LED2（蓝）</source>
        <translation>11-LED2 (B)</translation>
    </message>
    <message>
        <source>12-LED2（黄）</source>
        <translation>12-LED2 (Y)</translation>
    </message>
    <message>
        <source>13-开关1</source>
        <translation>13-Switch 1</translation>
    </message>
    <message>
        <source>14-开关2</source>
        <translation>14-Switch 2</translation>
    </message>
</context>
<context>
    <name>orv::about</name>
    <message>
        <source>关于 LED 控件</source>
        <translation>About LED Control</translation>
    </message>
    <message>
        <source>Led 控件 版本3.0</source>
        <translation>Led Control Version 3.0</translation>
    </message>
    <message>
        <source>欢迎访问Orvane网站</source>
        <translation>Welcome to the Orvane website</translation>
    </message>
    <message>
        <source>地址：示例市科技园创新路 100 号</source>
        <translation>Address: 100 Innovation Road, Science Park, Example City</translation>
    </message>
    <message>
        <source>电话：555-0142，555-0143　传真：555-0199</source>
        <translation>Tel: 555-0142, 555-0143  Fax: 555-0199</translation>
    </message>
    <message>
        <source>电子邮件：info@orvane.example</source>
        <translation>E-mail: info@orvane.example</translation>
    </message>
    <message>
        <source>技术支持：support@orvane.example</source>
        <translation>Support: support@orvane.example</translation>
    </message>
</context>
<context>
    <name>orv::demo::InstrumentWall</name>
    <message>
        <source>仪表墙 — %1 个 LED 控件</source>
        <translation>Instrument wall — %1 LED controls</translation>
    </message>
    <message>
        <source>不限帧率</source>
        <translation>Unthrottled</translation>
    </message>
    <message>
        <source>%1 帧/秒 · 每帧更新 %2 个控件用 %3 ms</source>
        <translation>%1 frames/s · %2 controls updated per frame in %3 ms</translation>
    </message>
    <message>
        <source>仪表墙(&amp;W)</source>
        <translation>Instrument &amp;Wall</translation>
    </message>
</context>
<context>
    <name>orv::demo::LibraryWindow</name>
    <message>
        <source>Kestrin 工业控件包

Kestrin 是 Orvane Instruments 为测控、工控与仪器面板软件开发的一套界面控件，共十五个控件，覆盖指示灯、数码显示、仪表、曲线、开关、旋钮和流程图元等常见的面板元素。所有控件都可在窗体设计器中用属性页直接配置，运行时只需设置一个数值即可刷新显示。

LED 控件
LED 控件在一个带立体边框的区域内画出一行或一列 LED 单元，按整数 Value 点亮：棒图方式点亮前 Value 个单元，二进制方式按位显示。每个单元的外观取自样式表：椭圆、矩形或圆角矩形的亮色与暗色，或一对亮、暗图片；内置十四种预设样式（指示灯、光柱段和开关）。控件上可以任意放置多行文字标题，背景可以是颜色或图片。用户可以用鼠标直接设置数值，控件用 Change 事件通知程序。

配置库
做好的外观可以整套保存在配置库中，再应用到其他控件，或导出、导入为单独的文件。

演示程序
本演示程序的主窗口放置了十七个不同配置的 LED 控件：六个随机跳动的音量棒、电池与进度指示、三行二进制显示、指示灯与光柱面板，以及一排可以用鼠标拨动的开关。点击二进制行或开关，可以看到数值如何随鼠标改变。

订购
通过主窗口的“订单”菜单可以填写订单、查看价格表。购买多套产品可享受优惠，详情请与 Orvane 销售部联系。

技术支持
注册用户可通过电子邮件获得免费技术支持和一年内的免费升级。
</source>
        <translation>Kestrin Industrial Controls

Kestrin is a set of fifteen user-interface controls that Orvane Instruments makes for measurement, industrial control and instrument-panel software. They cover the usual panel elements: lamps, digital displays, meters, charts, switches, knobs and process symbols. Every control is set up in the form designer through its property pages; at run time one value is all it takes to update the display.

LED control
The LED control draws a row or column of LED cells inside a bevelled frame and lights them from an integer Value: as a bar it lights the first Value cells, in binary mode it shows the bits. Each cell takes its look from a style: the on and off colours of an ellipse, rectangle or rounded rectangle, or a pair of on and off pictures; fourteen preset styles are built in (lamps, bar segments and switches). Any number of text captions can be placed on the control, and the background can be a colour or a picture. The user can set the value with the mouse, and the control tells the program through its Change event.

Configuration library
A finished look can be saved whole in the configuration library, applied to other controls, or exported and imported as a file of its own.

Demonstration program
The main window of this program holds seventeen LED controls set up in different ways: six volume bars that jump at random, battery and progress indicators, three binary rows, lamp and bar panels, and a row of switches you can flip with the mouse. Click a binary row or a switch to see how the value follows the mouse.

Ordering
The Order menu of the main window opens the order form and the price list. Several licences come at a discount; ask Orvane sales for details.

Support
Registered users get free technical support by e-mail and free upgrades for one year.
</translation>
    </message>
    <message>
        <source>%1 工业控件包</source>
        <translation>%1 Industrial Controls</translation>
    </message>
    <message>
        <source>Orvane LED 演示程序　版本 3.0</source>
        <translation>Orvane LED Demo  Version 3.0</translation>
    </message>
    <message>
        <source>版权所有 © Orvane Instruments，保留所有权利。</source>
        <translation>Copyright © Orvane Instruments. All rights reserved.</translation>
    </message>
    <message>
        <source>网站：%1</source>
        <translation>Website: %1</translation>
    </message>
    <message>
        <source>无法启动浏览器打开 %1</source>
        <translation>Cannot start a browser to open %1</translation>
    </message>
</context>
<context>
    <name>orv::demo::ListWindow</name>
    <message>
        <source>%1 价格表</source>
        <translation>%1 Price List</translation>
    </message>
    <message>
        <source>产       品</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>描         述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>版本</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>金额(圆)</source>
        <translation>Price (CNY)</translation>
    </message>
    <message>
        <source>购买多套产品可享受批量优惠及折扣，详情请致电 Orvane 销售部：555-0142。</source>
        <translation>Volume discounts apply to several licences; call Orvane sales on 555-0142.</translation>
    </message>
</context>
<context>
    <name>orv::demo::MainWindow</name>
    <message>
        <source>Orvane LED 演示程序V3.0+</source>
        <translation>Orvane LED Demo V3.0+</translation>
    </message>
    <message>
        <source>二进制：</source>
        <translation>Binary:</translation>
    </message>
    <message>
        <source>支持鼠标操作</source>
        <translation>Clickable</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>订单(&amp;O)</source>
        <translation>&amp;Order</translation>
    </message>
    <message>
        <source>填写订单</source>
        <translation>Fill In Order</translation>
    </message>
    <message>
        <source>价格列表</source>
        <translation>Price List</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>联机帮助    F1</source>
        <translation>Contents    F1</translation>
    </message>
    <message>
        <source>关于...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Orvane主页</source>
        <translation>Orvane Home Page</translation>
    </message>
    <message>
        <source>无法打开帮助文件：%1</source>
        <translation>Cannot open the help file: %1</translation>
    </message>
    <message>
        <source>无法启动浏览器打开 %1</source>
        <translation>Cannot start a browser to open %1</translation>
    </message>
</context>
<context>
    <name>orv::demo::OrderForm</name>
    <message>
        <source>Orvane产品订单</source>
        <translation>Orvane Product Order</translation>
    </message>
    <message>
        <source>下一页(&amp;N)</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <source>打印订单(&amp;P)</source>
        <translation>&amp;Print Order</translation>
    </message>
    <message>
        <source>版本：Kestrin V 3.0 专业版</source>
        <translation>Edition: Kestrin V 3.0 Professional</translation>
    </message>
    <message>
        <source>介质：光盘一张，附印刷手册</source>
        <translation>Media: one CD with a printed manual</translation>
    </message>
    <message>
        <source>发货：款到后三个工作日内快递</source>
        <translation>Delivery: 3 days after payment</translation>
    </message>
    <message>
        <source>用户信息</source>
        <translation>Customer Information</translation>
    </message>
    <message>
        <source>姓名：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>日期：</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>公司：</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>地址：</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>电话：</source>
        <translation>Phone:</translation>
    </message>
    <message>
        <source>传真：</source>
        <translation>Fax:</translation>
    </message>
    <message>
        <source>电子邮件：</source>
        <translation>E-mail:</translation>
    </message>
    <message>
        <source>网    址：</source>
        <translation>Website:</translation>
    </message>
    <message>
        <source>国家：</source>
        <translation>Country:</translation>
    </message>
    <message>
        <source>中国</source>
        <translation>China</translation>
    </message>
    <message>
        <source>汇款方式：</source>
        <translation>Payment:</translation>
    </message>
    <message>
        <source>银行电汇</source>
        <translation>Bank transfer</translation>
    </message>
    <message>
        <source>现金、支票</source>
        <translation>Cash or cheque</translation>
    </message>
    <message>
        <source>汇款信息</source>
        <translation>Payment details</translation>
    </message>
    <message>
        <source>开户银行：示例银行科技园支行
户    名：%1
账    号：6200 0000 0000 0142
联 系 人：销售部　%2</source>
        <translation>Bank: Example Bank, Science Park branch
Account name: %1
Account no.: 6200 0000 0000 0142
Contact: Sales department  %2</translation>
    </message>
    <message>
        <source>注意:</source>
        <translation>Please note:</translation>
    </message>
    <message>
        <source>1. 请认真填写订单，特别是电子邮件地址，我们将通过它与您联系并发送注册信息。
2. 填好后请将订单传真（555-0199）或以电子邮件（info@orvane.example）发给我们。
3. 确认您的订单并收到货款后，我们将在三个工作日内按订单地址发货。</source>
        <translation>1. Please fill in the order carefully, above all your e-mail address: we use it to contact you and to send your registration.
2. Then fax the order (555-0199) or e-mail it (info@orvane.example) to us.
3. Once we have confirmed your order and received payment, we ship to the order's address within three working days.</translation>
    </message>
    <message>
        <source>产                 品</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>描                    述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>版本</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>金额(圆)</source>
        <translation>Price (CNY)</translation>
    </message>
    <message>
        <source>如需要多套产品，价格优惠及折扣，请与Orvane公司联系。</source>
        <translation>For several licences, ask Orvane about volume prices and discounts.</translation>
    </message>
    <message>
        <source>费               用:</source>
        <translation>Charges:</translation>
    </message>
    <message>
        <source>总               计:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>上一页(&amp;N)</source>
        <translation>Back (&amp;N)</translation>
    </message>
    <message>
        <source>打印机错误，请检查打印机是否正确连接。</source>
        <translation>Printer error: check that the printer is connected properly.</translation>
    </message>
    <message>
        <source>错误!</source>
        <translation>Error!</translation>
    </message>
</context>
<context>
    <name>orv::designer</name>
    <message>
        <source>编辑 LED 属性…</source>
        <translation>Edit LED Properties…</translation>
    </message>
    <message>
        <source>编辑 LED 属性</source>
        <translation>Edit LED properties</translation>
    </message>
    <message>
        <source>LED 显示条：以条形或二进制显示数值</source>
        <translation>LED row: a value shown as a bar or in binary</translation>
    </message>
    <message>
        <source>一行或一列 LED，按整数值点亮。双击控件或在右键菜单中选择“编辑 LED 属性…”打开属性页。</source>
        <translation>A row or column of LEDs lit from an integer value. Double-click it, or choose "Edit LED Properties…" on its context menu, for its property sheet.</translation>
    </message>
</context>
<context>
    <name>orv::pageBackGround</name>
    <message>
        <source>背景</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>背景色：</source>
        <translation>Color:</translation>
    </message>
    <message>
        <source>背景图片</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>边框：</source>
        <translation>Frame:</translation>
    </message>
    <message>
        <source>外边框宽度：</source>
        <translation>Outer width:</translation>
    </message>
    <message>
        <source>内边框宽度：</source>
        <translation>Inner width:</translation>
    </message>
    <message>
        <source>边框宽度：</source>
        <translation>Border width:</translation>
    </message>
    <message>
        <source>1-突起</source>
        <translation>1-Raised</translation>
    </message>
    <message>
        <source>2-凹陷</source>
        <translation>2-Inset</translation>
    </message>
    <message>
        <source>外边框形式：</source>
        <translation>Outer style:</translation>
    </message>
    <message>
        <source>内边框形式：</source>
        <translation>Inner style:</translation>
    </message>
    <message>
        <source>边框颜色：</source>
        <translation>Border:</translation>
    </message>
    <message>
        <source>边框亮色：</source>
        <translation>Light:</translation>
    </message>
    <message>
        <source>边框暗色：</source>
        <translation>Shadow:</translation>
    </message>
</context>
<context>
    <name>orv::pageCaption</name>
    <message>
        <source>文本</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>数目：</source>
        <translation>Count:</translation>
    </message>
    <message>
        <source>索引：</source>
        <translation>Index:</translation>
    </message>
    <message>
        <source>字体索引：</source>
        <translation>Font index:</translation>
    </message>
    <message>
        <source>横坐标：</source>
        <translation>Left:</translation>
    </message>
    <message>
        <source>纵坐标：</source>
        <translation>Top:</translation>
    </message>
    <message>
        <source>文本：</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>颜色：</source>
        <translation>Color:</translation>
    </message>
</context>
<context>
    <name>orv::pageFont</name>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>数目：</source>
        <translation>Count:</translation>
    </message>
    <message>
        <source>索引：</source>
        <translation>Index:</translation>
    </message>
    <message>
        <source>设置字体</source>
        <translation>Set Font</translation>
    </message>
    <message>
        <source>示例：</source>
        <translation>Sample:</translation>
    </message>
    <message>
        <source>示例 AaBbYyZz 0123</source>
        <translation>Sample AaBbYyZz 0123</translation>
    </message>
</context>
<context>
    <name>orv::pageLED</name>
    <message>
        <source>通用：</source>
        <translation>General:</translation>
    </message>
    <message>
        <source>方位：</source>
        <translation>Layout:</translation>
    </message>
    <message>
        <source>0-水平</source>
        <translation>0-Horiz.</translation>
    </message>
    <message>
        <source>1-垂直</source>
        <translation>1-Vert.</translation>
    </message>
    <message>
        <source>方向：</source>
        <translation>Direction:</translation>
    </message>
    <message>
        <source>0-向前</source>
        <translation>0-Forward</translation>
    </message>
    <message>
        <source>1-向后</source>
        <translation>1-Back</translation>
    </message>
    <message>
        <source>数据类型：</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>0-数据</source>
        <translation>0-Bar</translation>
    </message>
    <message>
        <source>1-二进制</source>
        <translation>1-Binary</translation>
    </message>
    <message>
        <source>调整尺寸：</source>
        <translation>Sizing:</translation>
    </message>
    <message>
        <source>0-无</source>
        <translation>0-None</translation>
    </message>
    <message>
        <source>1-根据LED</source>
        <translation>1-By LEDs</translation>
    </message>
    <message>
        <source>2-根据控件</source>
        <translation>2-By ctrl</translation>
    </message>
    <message>
        <source>横坐标：</source>
        <translation>Left:</translation>
    </message>
    <message>
        <source>纵坐标：</source>
        <translation>Top:</translation>
    </message>
    <message>
        <source>数据：</source>
        <translation>Value:</translation>
    </message>
    <message>
        <source>鼠标控制</source>
        <translation>Mouse control</translation>
    </message>
    <message>
        <source>数目：</source>
        <translation>Count:</translation>
    </message>
    <message>
        <source>索引：</source>
        <translation>Index:</translation>
    </message>
    <message>
        <source>风格索引：</source>
        <translation>Style:</translation>
    </message>
    <message>
        <source>间隔：</source>
        <translation>Gap:</translation>
    </message>
    <message>
        <source>宽度：</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>高度：</source>
        <translation>Height:</translation>
    </message>
</context>
<context>
    <name>orv::pageLibrary</name>
    <message>
        <source>创建？</source>
        <translation>Create?</translation>
    </message>
    <message>
        <source>错误！</source>
        <translation>Error!</translation>
    </message>
    <message>
        <source>警告！</source>
        <translation>Warning!</translation>
    </message>
    <message>
        <source>不能识别文件格式！ </source>
        <translation>Unrecognised file format! </translation>
    </message>
    <message>
        <source>库</source>
        <translation>Library</translation>
    </message>
    <message>
        <source>描述：</source>
        <translation>Desc.:</translation>
    </message>
    <message>
        <source>备注：</source>
        <translation>Notes:</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>描述不能为空！</source>
        <translation>The description must not be empty!</translation>
    </message>
    <message>
        <source> 不存在 </source>
        <translation> does not exist </translation>
    </message>
    <message>
        <source>是否创建？</source>
        <translation>Create it?</translation>
    </message>
    <message>
        <source>是否确定修改此项？</source>
        <translation>Modify this entry?</translation>
    </message>
    <message>
        <source>修改？</source>
        <translation>Modify?</translation>
    </message>
    <message>
        <source>是否确定删除此项？</source>
        <translation>Delete this entry?</translation>
    </message>
    <message>
        <source>删除？</source>
        <translation>Delete?</translation>
    </message>
    <message>
        <source>不能导入相同的库文件</source>
        <translation>Cannot import the library into itself</translation>
    </message>
    <message>
        <source>不能覆盖库文件！ </source>
        <translation>Cannot overwrite the library file! </translation>
    </message>
    <message>
        <source>请选择其它文件名！</source>
        <translation>Please choose another file name!</translation>
    </message>
    <message>
        <source>库文件必须能完整读取，才能添加、导入、修改、删除或应用条目；未做任何操作。</source>
        <translation>The library must read cleanly before entries are added, imported, changed, deleted or applied; nothing was done.</translation>
    </message>
    <message>
        <source>已从文件重新读取列表；未写入也未应用任何内容。请检查该项后重试。</source>
        <translation>The list has been read again from the file; nothing was written or applied. Check the entry and try again.</translation>
    </message>
    <message>
        <source>没有权限</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>磁盘空间不足</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>文件系统只读</source>
        <translation>read-only file system</translation>
    </message>
    <message>
        <source>文件或文件夹不存在</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>系统错误 %1</source>
        <translation>system error %1</translation>
    </message>
    <message>
        <source>不能读写 %1：%2</source>
        <translation>Cannot read or write %1: %2</translation>
    </message>
    <message>
        <source>%1 已损坏，不能读取。</source>
        <translation>%1 is damaged and cannot be read.</translation>
    </message>
    <message>
        <source>此项有文字太长或含有库文件不能保存的字符，未写入 %1。</source>
        <translation>A text of this entry is too long or holds characters a library cannot store; %1 was not written.</translation>
    </message>
    <message>
        <source>%1 中没有此项。</source>
        <translation>%1 holds no such entry.</translation>
    </message>
    <message>
        <source>其他程序正在写入 %1 或同一文件夹中的库，%1 未改动。请稍后重试。</source>
        <translation>Another program is writing %1 or a library beside it; %1 is unchanged. Try again later.</translation>
    </message>
    <message>
        <source>%1 读取后已被其他程序修改。</source>
        <translation>%1 was changed by another program since it was read.</translation>
    </message>
</context>
<context>
    <name>orv::pageStyle</name>
    <message>
        <source>风格</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>数目：</source>
        <translation>Count:</translation>
    </message>
    <message>
        <source>索引：</source>
        <translation>Index:</translation>
    </message>
    <message>
        <source>形状：</source>
        <translation>Shape:</translation>
    </message>
    <message>
        <source>0-椭圆</source>
        <translation>0-Ellipse</translation>
    </message>
    <message>
        <source>1-矩形</source>
        <translation>1-Rectangle</translation>
    </message>
    <message>
        <source>2-圆角矩形</source>
        <translation>2-Rounded</translation>
    </message>
    <message>
        <source>图形库：</source>
        <translation>Preset:</translation>
    </message>
    <message>
        <source>ON 颜色：</source>
        <translation>ON color:</translation>
    </message>
    <message>
        <source>OFF 颜色：</source>
        <translation>OFF color:</translation>
    </message>
    <message>
        <source>ON 图片</source>
        <translation>ON Picture</translation>
    </message>
    <message>
        <source>OFF 图片</source>
        <translation>OFF Picture</translation>
    </message>
</context>
<context>
    <name>orv::tools::DesignWindow</name>
    <message>
        <source>属性包</source>
        <translation>Property bags</translation>
    </message>
    <message>
        <source>所有文件</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>新建(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>打开(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>另存为(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>控件(&amp;C)</source>
        <translation>&amp;Control</translation>
    </message>
    <message>
        <source>属性(&amp;P)...</source>
        <translation>&amp;Properties...</translation>
    </message>
    <message>
        <source>关于(&amp;B)...</source>
        <translation>A&amp;bout...</translation>
    </message>
    <message>
        <source>新控件</source>
        <translation>New control</translation>
    </message>
    <message>
        <source>无法打开 %1：
%2</source>
        <translation>Cannot open %1:
%2</translation>
    </message>
    <message>
        <source>无法保存 %1：
%2</source>
        <translation>Cannot save %1:
%2</translation>
    </message>
    <message>
        <source>控件已修改。是否保存修改？</source>
        <translation>The control has changed. Save the changes?</translation>
    </message>
</context>
<context>
    <name>orv::tools::library</name>
    <message>
        <source>描述不能为空！</source>
        <translation>the description must not be empty</translation>
    </message>
    <message>
        <source>不能导入相同的库文件</source>
        <translation>cannot import the library into itself</translation>
    </message>
    <message>
        <source>不能覆盖库文件！</source>
        <translation>cannot overwrite the library file</translation>
    </message>
</context>
</TS>
